#pragma once
// Aiming with a finger: while a finger that began on the battle field is held, every turret in a
// battle slot turns towards the point under it; lifting the finger hands the turrets back to
// their own aim.
#include <glm/glm.hpp>

#include "engine/core/World.h"

class TankFightController : public engine::Behaviour {
 public:
  static constexpr int kFieldLayerMask = 1 << 8;  // the battle field's surfaces
  static constexpr float kRayLength = 1000.0f;
  static constexpr float kNearestAimZ = -3.5f;    // nearer points are the turrets' own side

  bool startAim = false;

  void BeginAim();
  void MovedAim();
  void TankCanelAim();
  // True when the finger is over an element of the user interface.
  bool CheckGuiRaycastObjects() const;
  // The field point under the finger in this object's axes, or zero when there is none.
  glm::vec3 GetPosition() const;
  void TankAimPosSmooth(const glm::vec3& pos);

  static void RegisterType();

 protected:
  void Update() override;
};
