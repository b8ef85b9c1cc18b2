#pragma once
// The head-up display of the play scene. For now only the aim marker's entry points, which the
// turrets call while the player aims.
#include <glm/glm.hpp>

#include "ui/UIPanelBase.h"

class MenuPanel : public UIPanelBase {
 public:
  void MoveAimPoint2Pos(const glm::vec3& wordPos);
  void HideAimPoint();

  static void RegisterType();
};
