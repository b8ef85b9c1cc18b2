#pragma once
// A collider's Bullet body. Only the physics sources include this (and so Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct PhysicsBody {
  ~PhysicsBody() {
    if (world) {
      if (auto* r = btRigidBody::upcast(object.get())) {
        world->removeRigidBody(r);
      } else {
        world->removeCollisionObject(object.get());
      }
    }
  }
  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }

  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the driver when dynamic or kinematic
  bool dynamic = false;
  bool kinematic = false;
  bool stale = false;  // settings changed: build again before the next insert

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCompoundShape> compound;  // a dynamic body with an off-centre collider
  btCollisionShape* root = nullptr;           // the shape the object uses
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when driven

  btDiscreteDynamicsWorld* world = nullptr;  // while inserted
  uint32_t serial = 0;                       // new on every insert: pairs never outlive a removal
  int listIndex = -1;
  uint64_t syncedVersion = ~0ull;
  glm::vec3 syncedScale{-1.0f};
  int syncedLayer = -1;
  bool fresh = true;  // inserted since the last step: no velocity from the jump into place
  btVector3 stepVelocity{0, 0, 0};
  // Dynamic: the straight path its broad-phase box was made for, from boxOrigin at boxTime into the step.
  btVector3 boxVelocity{0, 0, 0}, boxOrigin{0, 0, 0};
  float boxTime = 0.0f;
};

}  // namespace engine::detail
