#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Blocks.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

using detail::PhysicsBody;

namespace {

btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// The bouncier and the more slippery of two surfaces win (see PhysicsMaterial).
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's default multiplies the two, so a bullet with 1 on a brick with 0 would stop dead; the
  // maximum gives 1.
  return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return std::min(a->getFriction(), b->getFriction());
}

// Keeps the layer usable as a shift count for the 32-bit masks. The object's own layer number is
// left as it is.
int ValidLayer(const GameObject& o) {
  if (o.layer >= 0 && o.layer < Physics::kLayerCount) return o.layer;
  Log::Warn("Object \"{}\" has layer {}, outside 0-31; physics treats it as layer 0", o.name, o.layer);
  return 0;
}

// Shape scaling from the object's scale: boxes stretch per axis, spheres by the largest axis.
btVector3 ShapeScale(const Collider& c, const glm::vec3& s) {
  if (dynamic_cast<const SphereCollider*>(&c)) {
    const float m = std::max({s.x, s.y, s.z});
    return btVector3(m, m, m);
  }
  return Bt(s);
}

// The body pointers are read only in the step that gathered the contact. Entries kept in previous
// are compared by key alone, as their bodies may be gone by then.
struct Contact {
  uint64_t key;
  PhysicsBody* a;
  PhysicsBody* b;
  btVector3 point;
  btVector3 normalOnB;  // from b towards a
  float depth;
};

// Holds references that can turn null and copies of the numbers, so an earlier handler may destroy
// a collider or change a velocity without upsetting later events.
struct Event {
  Ref<Collider> a, b;
  glm::vec3 point, normal, velocityA, velocityB;
  bool trigger;
};

template <class F>
void ForEachLiveBehaviour(GameObject& o, F&& f) {
  const auto& comps = o.components();
  // Walks by index and reads the size again each time, since f may add components and invalidate
  // an iterator. The live test comes just before the call, so a behaviour switched off by an
  // earlier one is skipped.
  for (size_t i = 0; i < comps.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    if (b && b->isActiveAndEnabled()) f(*b);
  }
}

// Only pairs that can report reach the narrow phase: the layers' masks, and never two colliders
// without a rigid body. Those report nothing, and the fixed scenery alone would otherwise be
// contact-tested on every substep.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    const PhysicsBody* a = BodyOf(p0);
    const PhysicsBody* b = BodyOf(p1);
    return !a || !b || a->rigidbody || b->rigidbody;
  }
  static const PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
    return static_cast<const PhysicsBody*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
  }
};

// The broad phase only has to find the pairs that may touch; the narrow phase sees true poses on
// every substep. So at the start of a fixed step each dynamic body gets one box around its straight
// path through the step and the pairs are found at once; in later substeps only a body that left
// that path (it bounced, or the solver pushed it) gets a new box, checked against the trees on its
// own. Kinematic bodies stand still between fixed steps' starts; colliders without a rigid body are
// fixed, their boxes refreshed only when they move (see Sync).
//
// A body that does not turn (bullets cannot) moves by a translation: the same result without the
// quaternion and inertia work Bullet spends on every body in every substep.
struct SteppedWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Before stepSimulation: the step's length and its substeps' (0, 0 for a query between steps).
  void BeginStep(float step, float substep) {
    stepTime = step;
    subTime = substep;
    elapsed = 0.0f;
    start = true;
  }

  void updateAabbs() override {
    broadphase->m_deferedcollide = start;  // all boxes at once at the start; a turned body on its own
    for (PhysicsBody* b : *bodies) {
      if (b->kinematic && start) {
        updateSingleAabb(b->object.get());
      } else if (b->dynamic && (start || OffPath(*b))) {
        SweptBox(*b);
      }
    }
    elapsed += subTime;  // collision detection opens each substep
  }

  void computeOverlappingPairs() override {
    if (start) btDiscreteDynamicsWorld::computeOverlappingPairs();
    start = false;
  }

  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (b->isStaticOrKinematicObject()) continue;
      if (Slides(*b)) {
        if (b->getLinearDamping() > 0.0f) b->applyDamping(timeStep);
        btTransform t = b->getWorldTransform();
        t.getOrigin() += b->getLinearVelocity() * timeStep;
        b->setInterpolationWorldTransform(t);
      } else {
        b->applyDamping(timeStep);
        b->predictIntegratedTransform(timeStep, b->getInterpolationWorldTransform());
      }
    }
  }

  // Predictive contacts are made only for bodies with continuous collision, which we never switch on.
  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    others.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      b->setHitFraction(1.0f);
      if (b->getCcdSquareMotionThreshold() != 0.0f) others.push_back(b);
    }
    if (!others.empty()) createPredictiveContactsInternal(others.data(), static_cast<int>(others.size()), timeStep);
  }

  void integrateTransforms(btScalar timeStep) override {
    others.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (!b->isActive() || b->isStaticOrKinematicObject() || !Slides(*b)) {
        others.push_back(b);
        continue;
      }
      b->setHitFraction(1.0f);
      btTransform t = b->getWorldTransform();
      t.getOrigin() += b->getLinearVelocity() * timeStep;
      b->setInterpolationWorldTransform(t);
      b->setInterpolationLinearVelocity(b->getLinearVelocity());
      b->setInterpolationAngularVelocity(b->getAngularVelocity());
      b->setWorldTransform(t);  // the basis is unchanged, and so is the world inertia
    }
    if (!others.empty()) integrateTransformsInternal(others.data(), static_cast<int>(others.size()), timeStep);
  }

  static bool Slides(const btRigidBody& b) {
    return b.getAngularVelocity().isZero() && b.getCcdSquareMotionThreshold() == 0.0f;
  }

  bool OffPath(const PhysicsBody& b) const {
    const btRigidBody& r = *b.rigid();
    if (r.getLinearVelocity() != b.boxVelocity) return true;
    const btVector3 expected = b.boxOrigin + b.boxVelocity * (elapsed - b.boxTime);
    return (r.getWorldTransform().getOrigin() - expected).length2() > kDrift * kDrift;
  }

  void SweptBox(PhysicsBody& b) {
    btCollisionObject* o = b.object.get();
    const btVector3 v = b.rigid()->getLinearVelocity();
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    const btVector3 travel = v * (stepTime - elapsed);
    const btScalar pad = gContactBreakingThreshold + kDrift;
    lo.setMin(lo + travel);
    hi.setMax(hi + travel);
    getBroadphase()->setAabb(o->getBroadphaseHandle(), lo - btVector3(pad, pad, pad), hi + btVector3(pad, pad, pad),
                             getDispatcher());
    b.boxVelocity = v;
    b.boxOrigin = o->getWorldTransform().getOrigin();
    b.boxTime = elapsed;
  }

  static constexpr btScalar kDrift = 0.01f;  // off its path by more: a new box
  const std::vector<PhysicsBody*>* bodies = nullptr;
  btDbvtBroadphase* broadphase = nullptr;
  std::vector<btRigidBody*> others;  // the bodies left to Bullet's own integration
  float stepTime = 0.0f, subTime = 0.0f, elapsed = 0.0f;
  bool start = true;
};

// The solver's work lists grow with the contacts of a step; sized ahead for the bodies built while
// they wait in pools, a crowd larger than any before costs no allocation in the middle of play.
struct ReservedSolver final : btSequentialImpulseConstraintSolver {
  void Reserve(int bodies, int contacts) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
  }
};

}  // namespace

struct PhysicsSystem::Impl {
  PairFilter pairFilter;  // outlives the world that calls it
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  ReservedSolver solver;
  SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

  uint32_t masks[Physics::kLayerCount];
  std::vector<PhysicsBody*> bodies;  // inserted
  std::vector<Collider*> pending;    // enabled, waiting to be (re)inserted
  std::vector<Contact> previous, current;
  std::vector<Event> events;
  uint32_t nextSerial = 1;
  int prepared = 0;  // bodies built ahead for pooled objects
  float fastest = 0.0f;  // speed of the fastest dynamic body before this step
  Stats stats;

  Impl() {
    std::fill(std::begin(masks), std::end(masks), ~0u);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setInternalTickCallback(&Impl::OnTick, this, false);
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.bodies = &bodies;
    world.broadphase = &broadphase;
    world.others.reserve(1024);
    bodies.reserve(1024);
    pending.reserve(256);
    previous.reserve(1024);
    current.reserve(1024);
    events.reserve(256);
  }

  // The driver the collider will have once its object is active.
  static Rigidbody* FutureDriverOf(Collider& c) {
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    return rb && rb->enabled() && c.GetComponent<Collider>() == &c ? rb : nullptr;
  }
  static Rigidbody* DriverOf(Collider& c) {
    Rigidbody* rb = FutureDriverOf(c);
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
  }

  void Build(Collider& c, Rigidbody* rb) {
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &c;
    body->rigidbody = rb;
    body->dynamic = rb && !rb->isKinematic;
    body->kinematic = rb && rb->isKinematic;
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      body->shape = std::make_unique<btBoxShape>(Bt(glm::max(glm::abs(box->size) * 0.5f, glm::vec3(1e-4f))));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
      body->shape = std::make_unique<btSphereShape>(std::max(sphere->radius, 1e-4f));
    }
    body->root = body->shape.get();
    if (body->dynamic && c.center != glm::vec3(0.0f)) {
      // A dynamic body turns about the object's origin: offset the shape inside a compound.
      body->compound = std::make_unique<btCompoundShape>();
      body->compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(c.center)), body->shape.get());
      body->root = body->compound.get();
    }
    if (rb) {
      const float mass = body->dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
      btVector3 inertia(0, 0, 0);
      if (body->dynamic) body->root->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->root, inertia);
      info.m_linearDamping = std::clamp(rb->drag, 0.0f, 1.0f);
      info.m_angularDamping = std::clamp(rb->angularDrag, 0.0f, 1.0f);
      auto r = std::make_unique<btRigidBody>(info);
      if (body->kinematic) r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      const int k = rb->constraints;
      using RC = decltype(RigidbodyConstraints::None);
      auto freeAxis = [k](RC bit) { return (k & bit) ? 0.0f : 1.0f; };
      r->setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                   freeAxis(RigidbodyConstraints::FreezePositionY),
                                   freeAxis(RigidbodyConstraints::FreezePositionZ)));
      r->setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                    freeAxis(RigidbodyConstraints::FreezeRotationY),
                                    freeAxis(RigidbodyConstraints::FreezeRotationZ)));
      // A body that cannot turn has no gyroscopic term to solve (it would come out as zero).
      if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) {
        r->setFlags(r->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      }
      if (!rb->useGravity || body->kinematic) {
        r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r->setGravity(btVector3(0, 0, 0));
      }
      // Sleeping bodies would miss kinematic bricks pushing into them.
      r->setActivationState(DISABLE_DEACTIVATION);
      body->object = std::move(r);
    } else {
      body->object = std::make_unique<btCollisionObject>();
      body->object->setCollisionShape(body->root);
      body->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    btCollisionObject& o = *body->object;
    if (c.isTrigger) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.setRestitution(c.material.bounciness);
    o.setFriction(c.material.friction);
    o.setRollingFriction(0);
    o.setSpinningFriction(0);
    o.setUserPointer(body.get());
    c.body_ = std::move(body);
  }

  btTransform PoseOf(const PhysicsBody& b) const {
    const Transform& t = b.collider->transform();
    glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    // Static and kinematic bodies carry the centre in their pose: centre (1, 0, 0) at scale 2,
    // turned 90 degrees about z, adds (0, 2, 0). With a compound the pose is the object's origin,
    // so a step can write it back unchanged.
    if (!b.compound && b.collider->center != glm::vec3(0.0f)) p += q * (b.collider->center * t.lossyScale());
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
  }

  // Brings a body in line with its transform (moved, scaled or put on another layer).
  void Sync(PhysicsBody& b) {
    const Transform& t = b.collider->transform();
    const uint64_t v = t.worldVersion();
    if (v != b.syncedVersion) {
      const glm::vec3 s = glm::abs(t.lossyScale());
      if (s != b.syncedScale) {
        b.root->setLocalScaling(ShapeScale(*b.collider, s));
        b.syncedScale = s;
        if (b.dynamic) {
          btVector3 inertia(0, 0, 0);
          const btScalar mass = 1.0f / b.rigid()->getInvMass();
          b.root->calculateLocalInertia(mass, inertia);
          b.rigid()->setMassProps(mass, inertia);
        }
      }
      const btTransform pose = PoseOf(b);
      b.object->setWorldTransform(pose);
      // Kinematic bodies take their velocity from the move since the last step (Bullet compares
      // with the interpolation pose), except right after they were put in place.
      if (b.dynamic || b.fresh) b.object->setInterpolationWorldTransform(pose);
      if (!b.rigidbody && b.world) world.updateSingleAabb(b.object.get());
      b.syncedVersion = v;
    }
    if (b.collider->gameObject().layer != b.syncedLayer && b.world) Refilter(b);
    if (b.dynamic) {
      b.stepVelocity = b.rigid()->getLinearVelocity();
      fastest = std::max(fastest, b.stepVelocity.length());
    }
  }

  void Refilter(PhysicsBody& b) {
    const int layer = ValidLayer(b.collider->gameObject());
    b.syncedLayer = b.collider->gameObject().layer;
    btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
    proxy->m_collisionFilterMask = static_cast<int>(masks[layer]);
    // Filters are tested when a pair is formed, so pairs made under the old filter have to be
    // dropped or they would go on colliding.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  }

  void Insert(Collider& c) {
    Rigidbody* rb = DriverOf(c);
    PhysicsBody* b = c.body_.get();
    // A pooled object coming back with the same driver and settings passes this test and keeps its
    // body, with no new shapes allocated.
    if (!b || b->stale || b->rigidbody != rb || b->kinematic != (rb && rb->isKinematic)) {
      Build(c, rb);
      b = c.body_.get();
    }
    b->fresh = true;
    // No real version is expected to match this value, so Sync sets the pose even if the transform
    // has not changed.
    b->syncedVersion = ~0ull;
    Sync(*b);
    const int layer = ValidLayer(c.gameObject());
    b->syncedLayer = c.gameObject().layer;
    const int group = static_cast<int>(1u << layer), mask = static_cast<int>(masks[layer]);
    if (btRigidBody* r = b->rigid()) {
      // A reused body still holds the velocity it left with, so this is overwritten even when the
      // queued one is zero.
      r->setLinearVelocity(b->dynamic ? Bt(rb->pendingVelocity_) : btVector3(0, 0, 0));
      r->setAngularVelocity(b->dynamic ? Bt(rb->pendingAngular_) : btVector3(0, 0, 0));
      r->clearForces();
      world.addRigidBody(r, group, mask);
    } else {
      world.addCollisionObject(b->object.get(), group, mask);
    }
    if (rb) rb->pendingVelocity_ = rb->pendingAngular_ = glm::vec3(0.0f);
    b->world = &world;
    // A body put back in gets a new number, so a pair that was touching before counts as a new
    // contact.
    b->serial = nextSerial++;
    b->object->setUserIndex(static_cast<int>(b->serial));
    b->listIndex = static_cast<int>(bodies.size());
    bodies.push_back(b);
  }

  void Extract(PhysicsBody& b) {
    if (!b.world) return;
    if (btRigidBody* r = b.rigid()) {
      world.removeRigidBody(r);
    } else {
      world.removeCollisionObject(b.object.get());
    }
    b.world = nullptr;
    // Fills the gap with the last body: removing A from A, B, C leaves C, B with C at index 0.
    // Clearing b.listIndex comes last because b may itself be the last entry. The order of bodies
    // changes, so do not call this while walking the list.
    const size_t i = static_cast<size_t>(b.listIndex);
    bodies[i] = bodies.back();
    bodies[i]->listIndex = static_cast<int>(i);
    bodies.pop_back();
    b.listIndex = -1;
  }

  void InsertPending() {
    // Inserting never runs user code, so the list cannot change under the walk.
    for (Collider* c : pending) {
      if (c->isActiveAndEnabled()) Insert(*c);
    }
    pending.clear();
  }

  // Call after the step: Bullet works out a kinematic body's velocity from its move during
  // stepping, while the dynamic value was saved by Sync.
  btVector3 StepVelocity(const PhysicsBody& b) const {
    if (b.dynamic) return b.stepVelocity;
    if (b.kinematic) return b.rigid()->getLinearVelocity();
    return btVector3(0, 0, 0);
  }

  // After each internal step: every pair touching in it (the union over a fixed step's substeps,
  // so a bounce that starts and ends between two fixed steps is still seen).
  static void OnTick(btDynamicsWorld* w, btScalar) { static_cast<Impl*>(w->getWorldUserInfo())->GatherContacts(); }

  void GatherContacts() {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int deepest = -1;
      float depth = 0.0f;
      // Touching: overlapping, or pushed apart by the solver before they overlapped (a fast
      // sphere bounces off a contact that is still a hair away).
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        const float d = cp.getDistance();
        // Distances below zero are overlaps, so the smallest is the deepest: of -0.02 and -0.05
        // the second wins. A trigger gets no impulse and so has to overlap.
        if ((d <= 0.0f || cp.getAppliedImpulse() > 0.0f) && (deepest < 0 || d < depth)) {
          deepest = p;
          depth = d;
        }
      }
      if (deepest < 0) continue;
      auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
      auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
      // Like the engines game code expects: two colliders without rigid bodies never report.
      if (!a || !b || (!a->rigidbody && !b->rigidbody)) continue;
      // Putting the smaller serial in the high half gives one key whichever body Bullet lists
      // first: 7 and 3 or 3 and 7 both give 3 above 7.
      const uint64_t lo = std::min(a->serial, b->serial), hi = std::max(a->serial, b->serial);
      const btManifoldPoint& cp = m->getContactPoint(deepest);
      current.push_back(Contact{(lo << 32) | hi, a, b, cp.getPositionWorldOnB(), cp.m_normalWorldOnB, depth});
    }
  }

  // Pairs touching in this step that did not touch in the last one become events.
  void CollectBegins() {
    // Several substeps can add the same pair. Sorting by key and then depth lets unique keep the
    // deepest contact, and the walk below needs both lists in key order.
    std::sort(current.begin(), current.end(), [](const Contact& x, const Contact& y) {
      return x.key != y.key ? x.key < y.key : x.depth < y.depth;
    });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                  current.end());
    events.clear();
    size_t j = 0;
    // Both lists are walked together once: with keys 1, 4 before and 2, 4 now, 2 becomes an event
    // and 4 is passed over as still touching.
    for (const Contact& c : current) {
      while (j < previous.size() && previous[j].key < c.key) ++j;
      if (j < previous.size() && previous[j].key == c.key) continue;
      const bool trigger = c.a->collider->isTrigger || c.b->collider->isTrigger;
      (trigger ? stats.triggersBegun : stats.collisionsBegun)++;
      events.push_back(Event{Ref<Collider>(c.a->collider), Ref<Collider>(c.b->collider), Glm(c.point),
                             Glm(c.normalOnB), Glm(StepVelocity(*c.a)), Glm(StepVelocity(*c.b)), trigger});
    }
    // Ongoing pairs are kept too, not just new ones, or they would be reported again next step.
    // Swapping reuses the storage of both lists.
    previous.swap(current);
    current.clear();
  }

  void Deliver() {
    for (size_t i = 0; i < events.size(); ++i) {
      const Event& e = events[i];
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      // A handler of an earlier event may have destroyed either collider; the event is then
      // dropped for both sides.
      if (!a || !b) continue;
      if (e.trigger) {
        if (a->isActiveAndEnabled())
          ForEachLiveBehaviour(a->gameObject(), [b](Behaviour& x) { x.SendTriggerEnter(*b); });
        if (b->isActiveAndEnabled())
          ForEachLiveBehaviour(b->gameObject(), [a](Behaviour& x) { x.SendTriggerEnter(*a); });
        continue;
      }
      auto send = [](Collider& self, Collider& other, const glm::vec3& point, const glm::vec3& normal,
                     const glm::vec3& relative) {
        // Tested for each side on its own, so a handler that switches off the first object does
        // not silence the second.
        if (!self.isActiveAndEnabled()) return;
        Collision c{&other, &other.gameObject(), other.attachedRigidbody(), point, normal, relative};
        ForEachLiveBehaviour(self.gameObject(), [&c](Behaviour& x) { x.SendCollisionEnter(c); });
      };
      // For a ball a falling at (0, -5, 0) onto a still floor b, the ball hears normal (0, 1, 0)
      // and relative velocity (0, 5, 0); the floor hears both reversed.
      send(*a, *b, e.point, e.normal, e.velocityB - e.velocityA);
      send(*b, *a, e.point, -e.normal, e.velocityA - e.velocityB);
    }
    events.clear();
  }
};

namespace detail {
bool BulletMemoryInstalled();
}

// Naming the allocator keeps its file linked in wherever physics is.
PhysicsSystem::PhysicsSystem() : impl_((static_cast<void>(detail::BulletMemoryInstalled()), std::make_unique<Impl>())) {
  // These callbacks are global to Bullet and shared by every system; each constructor sets the
  // same two functions.
  gCalculateCombinedRestitutionCallback = CombineRestitution;
  gCalculateCombinedFrictionCallback = CombineFriction;
}

PhysicsSystem::~PhysicsSystem() {
  // Colliders normally leave first; any still inside must not point at a dead world.
  while (!impl_->bodies.empty()) impl_->Extract(*impl_->bodies.back());
}

void PhysicsSystem::Attach(Collider& c) {
  // Leaves the world at once but returns at the next step or ray cast, so several changes in one
  // frame cost one insertion.
  if (c.body_ && c.body_->world) impl_->Extract(*c.body_);
  // A collider listed twice would be inserted twice.
  if (std::find(impl_->pending.begin(), impl_->pending.end(), &c) == impl_->pending.end()) {
    impl_->pending.push_back(&c);
  }
}

void PhysicsSystem::Prepare(GameObject& object) {
  std::vector<Collider*> colliders;
  object.GetComponentsInChildren(colliders, true);
  int built = 0;
  for (Collider* c : colliders) {
    if (c->body_) continue;
    impl_->Build(*c, Impl::FutureDriverOf(*c));
    ++built;
  }
  if (built == 0) return;
  // Entering the world takes a broad-phase proxy and two tree nodes (a leaf and its parent);
  // blocks set aside now keep a larger crowd than ever before from reaching the heap. The island
  // search and the solver get room for every body and for each touching about two others.
  blocks::Reserve(sizeof(btDbvtProxy), built);
  blocks::Reserve(sizeof(btDbvtNode), 2 * built);
  impl_->prepared += built;
  const int crowd = impl_->world.getNumCollisionObjects() + impl_->prepared;
  impl_->world.getSimulationIslandManager()->getUnionFind().allocate(crowd);
  impl_->solver.Reserve(crowd, 2 * crowd);
}

void PhysicsSystem::Detach(Collider& c) {
  // The list holds plain pointers, so a collider that goes away must not stay in it.
  std::erase(impl_->pending, &c);
  if (c.body_) impl_->Extract(*c.body_);
}

void PhysicsSystem::OnFixedStep(float dt) {
  Impl& m = *impl_;
  m.InsertPending();
  m.fastest = 0.0f;
  for (PhysicsBody* b : m.bodies) m.Sync(*b);
  // Discrete collision pushes a sphere out through the nearest face of a box. A bullet moving
  // 1.6 units a step can end a step nearer a brick's side than its front and slip through, so
  // fast steps are split until nothing moves more than kMaxTravel in one. Powers of two keep
  // dt / n * n exact, so Bullet runs exactly n substeps.
  constexpr float kMaxTravel = 0.5f;
  int substeps = 1;
  while (substeps < 8 && m.fastest * dt / static_cast<float>(substeps) > kMaxTravel) substeps *= 2;
  const float sub = dt / static_cast<float>(substeps);
  m.world.BeginStep(dt, sub);
  m.world.stepSimulation(sub * static_cast<float>(substeps), substeps, sub);
  ++m.stats.steps;
  for (PhysicsBody* b : m.bodies) {
    b->fresh = false;
    if (!b->dynamic) continue;
    // Dynamic bodies lead their transforms.
    const btTransform& pose = b->object->getWorldTransform();
    const btQuaternion q = pose.getRotation();
    Transform& t = b->collider->transform();
    t.SetPosition(Glm(pose.getOrigin()));
    t.SetRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    b->syncedVersion = t.worldVersion();
  }
  m.CollectBegins();
  m.Deliver();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, bool hitTriggers) {
  Impl& m = *impl_;
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return std::nullopt;
  m.InsertPending();
  for (PhysicsBody* b : m.bodies) m.Sync(*b);
  m.world.BeginStep(0.0f, 0.0f);
  m.world.updateAabbs();
  const float reach = std::min(maxDistance, 1e5f);
  const btVector3 from = Bt(origin), to = Bt(origin + direction / len * reach);

  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    bool triggers = true;
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return triggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
  } hit(from, to);
  hit.triggers = hitTriggers;
  // Bullet's default filter is group 1 / every mask; ours selects by the object's layer bit.
  hit.m_collisionFilterGroup = -1;
  hit.m_collisionFilterMask = layerMask;
  m.world.rayTest(from, to, hit);
  if (!hit.hasHit()) return std::nullopt;
  auto* body = static_cast<PhysicsBody*>(hit.m_collisionObject->getUserPointer());
  if (!body) return std::nullopt;
  RaycastHit r;
  r.point = Glm(hit.m_hitPointWorld);
  r.normal = Glm(hit.m_hitNormalWorld.normalized());
  r.distance = hit.m_closestHitFraction * reach;
  r.collider = body->collider;
  r.rigidbody = body->collider->attachedRigidbody();
  return r;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= Physics::kLayerCount || b >= Physics::kLayerCount) {
    Log::Error("IgnoreLayerCollision: layers {} and {} must be 0-31", a, b);
    return;
  }
  Impl& m = *impl_;
  if (ignore) {
    m.masks[a] &= ~(1u << b);
    m.masks[b] &= ~(1u << a);
  } else {
    m.masks[a] |= 1u << b;
    m.masks[b] |= 1u << a;
  }
  // Inserted bodies hold copies of their masks in the broadphase and need refreshing; waiting ones
  // read the table in Insert.
  for (PhysicsBody* body : m.bodies) m.Refilter(*body);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= Physics::kLayerCount || b >= Physics::kLayerCount) return false;
  return (impl_->masks[a] & (1u << b)) == 0;
}

glm::vec3 PhysicsSystem::gravity() const { return Glm(impl_->world.getGravity()); }

void PhysicsSystem::SetGravity(const glm::vec3& g) {
  impl_->world.setGravity(Bt(g));
  // Each Bullet body stores its own gravity. Waiting bodies get the new value from addRigidBody,
  // and those without useGravity stay at zero.
  for (PhysicsBody* b : impl_->bodies) {
    if (b->dynamic && b->rigidbody->useGravity) b->rigid()->setGravity(Bt(g));
  }
}

const PhysicsSystem::Stats& PhysicsSystem::stats() const {
  // Counted on reading, and covers inserted bodies, not colliders still waiting.
  impl_->stats.bodies = static_cast<int>(impl_->bodies.size());
  return impl_->stats;
}

}  // namespace engine
