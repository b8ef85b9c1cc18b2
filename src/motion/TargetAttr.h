#pragma once
// The marker over a grid cell that a dragged tank would land on: two cubes that rise and pulse in a
// loop on game time. The board shows and hides it.
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

class TargetAttr : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> go1;  // child "Cube (0)"
  engine::Ref<engine::GameObject> go2;  // child "Cube (1)"
  glm::vec3 v31{0.0f};                  // their local positions at set-up
  glm::vec3 v32{0.0f};

  void StartAnimation();
  void EndedAniamtion();
  void SetupUI();

 protected:
  void OnDestroy() override;

 private:
  void Show(bool visible);
  engine::Sequence sequence_;
};
