// The physics components and facade; the Bullet side lives in PhysicsSystem.cpp.
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
// Looks the system up without creating one, so the result can be null and callers must test it.
PhysicsSystem* SystemOf(const Component& c) { return c.gameObject().world().GetSystem<PhysicsSystem>(); }
PhysicsSystem& CurrentSystem() {
  if (World* w = World::Current()) return w->GetOrAddSystem<PhysicsSystem>();
  // Without a world nothing can be hit; answer from an empty one.
  Log::Error("Physics was asked with no world running");
  // Made on the first call without a world and shared by later ones; gravity or layer pairs set
  // here do not reach a real world.
  static PhysicsSystem empty;
  return empty;
}
}  // namespace

detail::PhysicsBody* detail::BodyOf(const Collider& c) { return c.body_.get(); }

// ---- Collider ----

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { gameObject().world().GetOrAddSystem<PhysicsSystem>().Attach(*this); }

// Detach takes the body out of the world but leaves it in body_, so enabling the object again can
// reuse it instead of allocating.
void Collider::OnDisable() {
  if (PhysicsSystem* s = SystemOf(*this)) s->Detach(*this);
}

void Collider::Refresh() {
  // Insert builds the replacement at the next fixed step or ray cast. Without a body there is
  // nothing to mark, because Insert builds one anyway.
  if (body_) body_->stale = true;
  if (isActiveAndEnabled()) gameObject().world().GetOrAddSystem<PhysicsSystem>().Attach(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // With two colliders on one object the second gets null here and acts as a static body, the same
  // rule as DriverOf in PhysicsSystem.cpp.
  Rigidbody* rb = GetComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() && GetComponent<Collider>() == this ? rb : nullptr;
}

// ---- Rigidbody ----

Collider* Rigidbody::Driven() const { return GetComponent<Collider>(); }

namespace {
// Gives the Bullet body only while it is in the world, dynamic and driven by this very Rigidbody.
// Otherwise, kinematic bodies included, the callers below work on the pending values.
btRigidBody* LiveBody(const Rigidbody& rb, Collider* c) {
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  auto* body = detail::BodyOf(*c);
  return body && body->world && body->rigidbody == &rb && body->dynamic ? body->rigid() : nullptr;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* r = LiveBody(*this, Driven())) {
    const btVector3& v = r->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
  }
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (btRigidBody* r = LiveBody(*this, Driven())) {
    r->setLinearVelocity(btVector3(v.x, v.y, v.z));
  } else {
    // Kept until Insert copies it into the body, so a bullet can be enabled and given its speed
    // before the next step.
    pendingVelocity_ = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* r = LiveBody(*this, Driven())) {
    const btVector3& v = r->getAngularVelocity();
    return {v.x(), v.y(), v.z()};
  }
  return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* r = LiveBody(*this, Driven())) {
    r->setAngularVelocity(btVector3(w.x, w.y, w.z));
  } else {
    pendingAngular_ = w;
  }
}

// With rebuild the body is marked stale and built anew; without it Insert compares the driver and
// the kinematic flag and may keep the body.
void Rigidbody::Requeue(bool rebuild) {
  Collider* c = Driven();
  if (!c) return;
  if (rebuild) {
    c->Refresh();
  } else if (c->isActiveAndEnabled()) {
    // Insertion decides whether the body it has still fits (a pooled object coming back does).
    c->gameObject().world().GetOrAddSystem<PhysicsSystem>().Attach(*c);
  }
}

void Rigidbody::OnDisable() {
  pendingVelocity_ = pendingAngular_ = glm::vec3(0.0f);
  // If just the Rigidbody goes off, the collider is still enabled: Insert then finds no driver and
  // builds a static body.
  Requeue(false);
}

// ---- facade ----

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           int layerMask, bool hitTriggers) {
  return CurrentSystem().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { CurrentSystem().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return CurrentSystem().GetIgnoreLayerCollision(a, b); }
glm::vec3 Physics::gravity() { return CurrentSystem().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { CurrentSystem().SetGravity(g); }

template <>
struct FieldCodec<PhysicsMaterial> {
  static void Read(PhysicsMaterial& m, const nlohmann::json& j, BuildContext&) {
    // A missing key keeps the value already in m, so a file giving just friction leaves a default
    // material's bounciness at 0.
    m.bounciness = j.value("bounciness", m.bounciness);
    m.friction = j.value("friction", m.friction);
  }
  static nlohmann::json Write(const PhysicsMaterial& m, WriteContext&) {
    return {{"bounciness", m.bounciness}, {"friction", m.friction}};
  }
};

// ---- PhysicsSettings ----

void PhysicsSettings::Awake() {
  PhysicsSystem& physics = gameObject().world().GetOrAddSystem<PhysicsSystem>();
  // Pairs add to those already ignored; one with a layer outside 0-31 is logged and skipped.
  for (const glm::ivec2& pair : ignoreLayerCollisions) physics.IgnoreLayerCollision(pair.x, pair.y, true);
}

void RegisterPhysicsTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<PhysicsSettings>("PhysicsSettings").Field("ignoreLayerCollisions", &PhysicsSettings::ignoreLayerCollisions);
  r.Register<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("isTrigger", &BoxCollider::isTrigger)
      .Field("material", &BoxCollider::material)
      .Field("size", &BoxCollider::size);
  r.Register<SphereCollider>("SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("material", &SphereCollider::material)
      .Field("radius", &SphereCollider::radius);
  r.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

}  // namespace engine
