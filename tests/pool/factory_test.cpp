// Pools: preloading, taking and returning, the duplicate guard, unknown ids and idle clean-up.
#include "pool/GameFactory.h"

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/physics/Collider.h"
#include "harness/TestWorld.h"

using nlohmann::json;

namespace {
// Drives the object pools of a factory built from a JSON node. The helper registers the game types
// first, because the node names its component by the string "GameFactory", then returns a
// reference to a component that lives in the test's world, so the world must outlive it. Tests
// take objects by id or by level, hand them back, and watch PooledCount, the log and the factory's
// children. Objects waiting in a pool sit inactive under the factory. By default returned objects
// are recycled and the lifetime is 0.
GameFactory& MakeFactory(harness::TestWorld& world, bool recycle = true, float lifetime = 0.0f) {
  RegisterGameTypes();
  json node = {{"name", "Factory"},
               {"components",
                {{{"type", "GameFactory"},
                  {"recycle", recycle},
                  {"lifetime", lifetime},
                  {"Tanks", {{{"name", "Tank1"}}, {{"name", "Tank2"}}}},
                  {"Bullets", {{{"name", "Bullet1"}}}},
                  {"templates", {{{"id", "Brick_usd"}, {"template", {{"name", "UsdBrick"}}}, {"quantity", 3}},
                                 {{"id", 1008}, {"template", {{"name", "Miss"}}}, {"quantity", 0}}}}}}}};
  return *engine::Instantiate(*world, node)->GetComponent<GameFactory>();
}
}  // namespace

TEST(GameFactory, PreloadsEntriesInactiveUnderTheFactory) {
  harness::TestWorld world;
  GameFactory& f = MakeFactory(world);
  EXPECT_EQ(f.PooledCount(static_cast<int>(PoolId::Brick_usd)), 3u);
  // Only the three bricks exist so far: the tanks, the bullet and the entry with quantity 0 add no
  // children until they are asked for.
  EXPECT_EQ(f.transform().childCount(), 3);
  // The second argument decides whether the object comes out active: true here, false for the miss
  // effect below.
  engine::GameObject* brick = f.Get(static_cast<int>(PoolId::Brick_usd), true);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->name, "UsdBrick");
  EXPECT_TRUE(brick->activeInHierarchy());
  EXPECT_EQ(f.PooledCount(static_cast<int>(PoolId::Brick_usd)), 2u);
  engine::GameObject* miss = f.Get(static_cast<int>(PoolId::Effect_Brick_Miss), false);  // no preload: a new copy
  ASSERT_NE(miss, nullptr);
  EXPECT_FALSE(miss->activeSelf());
}

TEST(GameFactory, DoubleReturnIsRefusedOnce) {
  harness::TestWorld world;
  engine::LogCapture log;
  GameFactory& f = MakeFactory(world);
  // Level 1 is id 500, so level 2 is 501, the pool counted below. Tanks are not preloaded, so this
  // call makes a new copy.
  engine::GameObject* tank = f.GetTanksByLevel(2, true);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->name, "Tank2");
  f.ReclaimTanksByLevel(2, tank);
  // Were the tank queued twice, two later calls would hand the same object to two owners. The
  // second return must leave one log line and a count of 1.
  f.ReclaimTanksByLevel(2, tank);
  EXPECT_EQ(log.Count(">>>>>检测到有对象在重复回收，请检查代码逻辑"), 1);
  EXPECT_EQ(f.PooledCount(501), 1u);
  EXPECT_FALSE(tank->activeSelf());
  EXPECT_EQ(f.GetTanksByLevel(2, true), tank);
  // The pool's single entry was taken by the call before, so this one has to build another tank.
  // Getting the same pointer again would mean the duplicate had been queued.
  engine::GameObject* fresh = f.GetTanksByLevel(2, true);
  EXPECT_NE(fresh, tank);
  EXPECT_NE(fresh, nullptr);
}

TEST(GameFactory, UnknownIdsAreLoggedByName) {
  harness::TestWorld world;
  engine::LogCapture log;
  GameFactory& f = MakeFactory(world);
  // Level 61 becomes id 499 + 61 = 560, which is no tank id, so the message can give only the
  // number. Level 3 becomes 502, a tank id without a template here, and is reported by its
  // two-digit name, Tank03.
  EXPECT_EQ(f.GetTanksByLevel(61, true), nullptr);
  EXPECT_TRUE(log.Contains(">>>>>没有找到该对象的id: 560"));
  EXPECT_EQ(f.GetTanksByLevel(3, true), nullptr);
  EXPECT_TRUE(log.Contains(">>>>>没有找到该炮台的id: Tank03"));
  EXPECT_EQ(f.GetBulletByLevel(5, true), nullptr);
  EXPECT_TRUE(log.Contains(">>>>>没有找到该子弹的id: Bullet05"));
  EXPECT_FALSE(GameFactory::IsTank(560));
  EXPECT_TRUE(GameFactory::IsBullet(159));
}

TEST(GameFactory, WithoutRecyclingReturnedObjectsAreDestroyed) {
  harness::TestWorld world;
  GameFactory& f = MakeFactory(world, false);
  engine::GameObject* tank = f.GetTanksByLevel(1, true);
  // The Ref turns false once its object is destroyed, so the test can ask about the tank without
  // touching a dangling pointer.
  engine::Ref<engine::GameObject> ref(tank);
  f.ReclaimTanksByLevel(1, tank);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(f.PooledCount(500), 0u);
  // Destroying the returned tank must not harm its template: the next request still gets a copy.
  EXPECT_NE(f.GetTanksByLevel(1, true), nullptr);
}

TEST(GameFactory, IdlePoolsAreEmptiedAfterTheirLifetime) {
  harness::TestWorld world;
  GameFactory& f = MakeFactory(world, true, 8.0f);
  // At 6 s only the check at 5 s has run, and 5 s idle is under the lifetime of 8 s, so the bricks
  // stay. By 11 s the check at 10 s has run as well and finds them idle for 10 s.
  world.RunFor(6.0);
  EXPECT_EQ(f.PooledCount(static_cast<int>(PoolId::Brick_usd)), 3u);
  world.RunFor(5.0);  // the check every 5 s finds it idle for more than 8 s
  EXPECT_EQ(f.PooledCount(static_cast<int>(PoolId::Brick_usd)), 0u);
  // The count drops as soon as the pool is emptied; the children are counted only after one more
  // frame, when the destroyed objects have left the hierarchy.
  world.Step();
  EXPECT_EQ(f.transform().childCount(), 0);
}

// Filled pools hold objects whose physics bodies are built already, and taking one keeps them.
TEST(GameFactory, PrewarmedObjectsComeOutWithTheirBodiesBuilt) {
  harness::TestWorld world;
  RegisterGameTypes();
  // One collider sits on the root beside the kinematic body and one on a child, so the test covers
  // the whole hierarchy and not just the root.
  const json brick = {{"name", "Brick"},
                      {"components", {{{"type", "BoxCollider"}}, {{"type", "Rigidbody"}, {"isKinematic", true}}}},
                      {"children", {{{"name", "Edge"}, {"components", {{{"type", "SphereCollider"}}}}}}}};
  json node = {{"name", "Factory"},
               {"components", {{{"type", "GameFactory"}, {"templates", {{{"id", "Brick_1"}, {"template", brick}}}}}}}};
  GameFactory& f = *engine::Instantiate(*world, node)->GetComponent<GameFactory>();
  f.Prewarm(static_cast<int>(PoolId::Brick_1), 2);
  ASSERT_EQ(f.PooledCount(static_cast<int>(PoolId::Brick_1)), 2u);
  // Taken inactive on purpose: bodies found now were built while the object was being pooled, not
  // by switching it on.
  engine::GameObject* b = f.Get(static_cast<int>(PoolId::Brick_1), false);
  ASSERT_NE(b, nullptr);
  std::vector<engine::Collider*> colliders;
  // The true includes inactive objects. Without it the search would find nothing, as the brick is
  // still switched off.
  b->GetComponentsInChildren(colliders, true);
  ASSERT_EQ(colliders.size(), 2u);
  std::vector<const engine::detail::PhysicsBody*> built;
  for (const engine::Collider* c : colliders) {
    built.push_back(engine::detail::BodyOf(*c));
    EXPECT_NE(built.back(), nullptr);
  }
  b->SetActive(true);
  world.Step(1, 0.02f);
  // Comparing addresses, and not merely testing for null, catches a body that was thrown away and
  // rebuilt on activation or in the physics step.
  for (size_t i = 0; i < colliders.size(); ++i) EXPECT_EQ(engine::detail::BodyOf(*colliders[i]), built[i]);
}
