#pragma once
// The physics facade over the current world: ray casts, the layer collision matrix, gravity.
#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform& transform() const { return collider->transform(); }
};

struct Physics {
  static constexpr int kLayerCount = 32;
  static constexpr int AllLayers = -1;

  // The nearest collider on a layer of `layerMask` along the ray, within `maxDistance`.
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = AllLayers, bool hitTriggers = true);
  // Bodies on layers a and b stop touching (or touch again) from the next step on.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

// Makes BoxCollider, SphereCollider and Rigidbody available to scene and template files.
void RegisterPhysicsTypes();

}  // namespace engine
