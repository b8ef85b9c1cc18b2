#pragma once
// The world's physics on Bullet: one fixed step after the behaviours' FixedUpdate, then the
// collision-begin and trigger-enter reports of pairs that started touching in that step.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  void OnFixedStep(float dt) override;

  // Colliders enter when enabled and leave at once when disabled or destroyed.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  // Builds the bodies of an object's colliders (its children's too) ahead of their first enabling,
  // as the rigid bodies on them will drive them, so a pooled object that comes out for the first
  // time allocates nothing. Bodies already built are kept.
  void Prepare(GameObject& object);

  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, bool hitTriggers);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);

  struct Stats {
    uint64_t steps = 0;
    uint64_t collisionsBegun = 0;  // pairs, each reported to both sides
    uint64_t triggersBegun = 0;
    int bodies = 0;
  };
  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
