#pragma once
// Box and sphere colliders. Each enabled collider is a body of the world's physics: static, or
// driven by the Rigidbody on the same object (the first collider of that object). Tag and layer
// come from the game object. Settings changed while enabled take effect through Refresh().
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
class Collider;
namespace detail {
struct PhysicsBody;
PhysicsBody* BodyOf(const Collider& c);
}

// How a surface bounces and slides. Of two touching surfaces the bouncier one and the more
// slippery one win, so a bullet's own material decides how it leaves any brick.
struct PhysicsMaterial {
  float bounciness = 0.0f;  // 1 keeps the speed along the contact normal
  float friction = 0.6f;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  glm::vec3 center{0.0f};  // in the object's local space
  bool isTrigger = false;  // overlaps are reported, nothing is pushed
  PhysicsMaterial material;

  // Rebuilds the body after a change to the fields (at once when enabled, else when next enabled).
  void Refresh();
  void SetTrigger(bool trigger) {
    isTrigger = trigger;
    Refresh();
  }
  void SetCenter(const glm::vec3& c) {
    center = c;
    Refresh();
  }
  void SetMaterial(const PhysicsMaterial& m) {
    material = m;
    Refresh();
  }
  int layer() const { return gameObject().layer; }
  bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
  // The rigid body that moves this collider, if any.
  Rigidbody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend detail::PhysicsBody* detail::BodyOf(const Collider& c);
  std::unique_ptr<detail::PhysicsBody> body_;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
  void SetSize(const glm::vec3& s) {
    size = s;
    Refresh();
  }
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  void SetRadius(float r) {
    radius = r;
    Refresh();
  }
};

// What a behaviour hears when a solid contact begins, seen from its own object.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;  // its rigid body, if any
  glm::vec3 point{0.0f};   // deepest contact point, world space
  glm::vec3 normal{0.0f};  // from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus this one's, before the contact
  const std::string& tag() const { return gameObject->tag; }
  int layer() const { return gameObject->layer; }
  bool CompareTag(std::string_view t) const { return gameObject->CompareTag(t); }
  Transform& transform() const { return gameObject->transform(); }
};

}  // namespace engine
