#pragma once
// A rigid body moves the first collider of its object: dynamic (velocity, gravity, bounces) or
// kinematic (follows its transform and pushes dynamic bodies aside).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Collider;

// Axis locks, combinable.
namespace RigidbodyConstraints {
enum : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
}

class Rigidbody final : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  // Rebuilds the body after a change to the fields.
  void Refresh() { Requeue(true); }
  void SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    Refresh();
  }
  void SetUseGravity(bool gravity) {
    useGravity = gravity;
    Refresh();
  }
  void SetConstraints(int c) {
    constraints = c;
    Refresh();
  }

 protected:
  void OnEnable() override { Requeue(false); }
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  Collider* Driven() const;
  void Requeue(bool rebuild);
  // Held while no body exists and handed over when one is made.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngular_{0.0f};
};

}  // namespace engine
