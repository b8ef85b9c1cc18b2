// Physics driven through the real fixed step of a headless world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// Drives small worlds through the fixed physics step and checks what the bodies do and what their
// objects hear: bounces, contact and trigger events, raycasts, the layer matrix, pooling and
// bodies built from JSON. Box and Ball place the objects, Steps advances the world in ticks of
// kStep, and a Recorder on an object gathers the events delivered meanwhile, to be read after
// stepping. Expected positions come from speed times kStep: 10 units per second over 50 ticks is
// 10 units of travel. The bullet tests raise the speed until one tick covers 3.2 units.
constexpr float kStep = 0.02f;

// Only beginnings are recorded, in the order they arrive, so a list's size is the number of
// touches and its entries name the other object. The last collision is kept as a copy that stays
// readable after the callback has returned.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> collisions, triggers;
  Collision last;
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c.gameObject->name);
    last = c;
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name); }
};

// Slides an object along +z each fixed step, as the lane moves its bricks.
class Slider : public Behaviour {
 public:
  // With kStep the default moves an object 6 × 0.02 = 0.12 units a tick.
  float speed = 6.0f;
  void FixedUpdate() override { transform().Translate({0, 0, speed * Time::deltaTime()}, Space::World); }
};

// No Rigidbody is added, so a box is a fixed obstacle until the caller gives it one. The position
// is the centre and the size the full extent: z 5 with depth 1 spans z 4.5 to 5.5.
GameObject& Box(World& w, const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
  GameObject& o = w.CreateGameObject(name);
  o.layer = layer;
  o.transform().SetPosition(pos);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

// A bullet: a bouncy, frictionless sphere without gravity that moves only in x and z.
Rigidbody& Ball(World& w, const char* name, glm::vec3 pos, glm::vec3 velocity, float radius = 0.3f, int layer = 0) {
  GameObject& o = w.CreateGameObject(name);
  o.layer = layer;
  o.tag = "Bullet";
  o.transform().SetPosition(pos);
  auto& c = o.AddComponent<SphereCollider>();
  c.radius = radius;
  c.material = {1.0f, 0.0f};
  auto& rb = o.AddComponent<Rigidbody>();
  rb.useGravity = false;
  // With y frozen a hit can't lift the ball out of the plane, and without rotation none of its
  // speed turns into spin.
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb.SetVelocity(velocity);
  return rb;
}

void Steps(harness::TestWorld& world, int n) { world.Step(n, kStep); }

}  // namespace

TEST(Physics, SphereBouncesBackFromABoxAndEachSideHearsOneBegin) {
  harness::TestWorld world;
  GameObject& box = Box(*world, "Wall", {0, 0, 5}, {4, 4, 1});
  box.tag = "Brick";
  auto& wallEar = box.AddComponent<Recorder>();
  // The ball touches when its centre is at z 4.0 (face 4.5 less radius 0.5), after 0.4 s or 20 of
  // the 50 ticks. The remaining 0.6 s carry it back to about z -2, hence the negative position
  // expected below.
  Rigidbody& ball = Ball(*world, "Ball", {0, 0, 0}, {0, 0, 10}, 0.5f);
  auto& ballEar = ball.gameObject().AddComponent<Recorder>();
  Steps(world, 50);
  EXPECT_NEAR(ball.velocity().z, -10.0f, 0.1f);
  EXPECT_NEAR(ball.velocity().x, 0.0f, 1e-3f);
  EXPECT_LT(ball.transform().position().z, 0.0f);
  EXPECT_EQ(wallEar.collisions, std::vector<std::string>{"Ball"});
  ASSERT_EQ(ballEar.collisions, std::vector<std::string>{"Wall"});
  EXPECT_EQ(ballEar.last.tag(), "Brick");
  // Each side's event describes the other one: the ball is given the wall's collider, the wall the
  // ball's Rigidbody.
  EXPECT_EQ(ballEar.last.collider, box.GetComponent<Collider>());
  EXPECT_NEAR(ballEar.last.normal.z, -1.0f, 1e-3f);  // from the wall towards the ball
  EXPECT_NEAR(ballEar.last.point.z, 4.5f, 0.3f);
  EXPECT_NEAR(ballEar.last.relativeVelocity.z, -10.0f, 0.1f);
  EXPECT_EQ(wallEar.last.rigidbody, &ball);
  EXPECT_TRUE(wallEar.triggers.empty());
}

TEST(Physics, APooledBulletComesBackWithItsNewPoseAndVelocityOnly) {
  harness::TestWorld world;
  Box(*world, "Wall", {0, 0, 5}, {20, 4, 1});
  Rigidbody& ball = Ball(*world, "Ball", {0, 0, 0}, {0, 0, 20});
  auto& ear = ball.gameObject().AddComponent<Recorder>();
  // Contact comes at z 4.2 after 4.2 / 20 = 0.21 s, so 25 ticks (0.5 s) leave the ball well on its
  // way back.
  Steps(world, 25);
  ASSERT_EQ(ear.collisions.size(), 1u);
  ball.gameObject().SetActive(false);  // back to the pool, still moving away
  Steps(world, 5);
  ball.transform().SetPosition({6, 0, 1});
  ball.gameObject().SetActive(true);
  // A body comes back at rest: the velocity it had when switched off must not survive, and a new
  // one has to be set after SetActive(true).
  EXPECT_EQ(ball.velocity(), glm::vec3(0.0f));
  ball.SetVelocity({0, 0, 20});
  Steps(world, 1);
  EXPECT_NEAR(ball.transform().position().x, 6.0f, 1e-4f);
  // One tick from the new pose gives 1 + 20 × 0.02 = 1.4; a leftover of the old pose or velocity
  // would show here.
  EXPECT_NEAR(ball.transform().position().z, 1.4f, 1e-3f);
  Steps(world, 20);
  // From z 1.4 contact is 2.8 units away, seven ticks, so these 20 ticks hold one more hit. The
  // list still has the first one, which makes 2.
  EXPECT_EQ(ear.collisions.size(), 2u);
  EXPECT_NEAR(ball.velocity().z, -20.0f, 0.2f);
}

TEST(Physics, ARestingContactReportsOnceAndATouchAfterSeparatingReportsAgain) {
  harness::TestWorld world;
  Box(*world, "Floor", {0, -0.5f, 0}, {20, 1, 20}).tag = "Floor";
  // The floor's top lies at y 0, so a crate of half height 0.5 rests with its centre at y 0.5.
  GameObject& crate = Box(*world, "Crate", {0, 3, 0}, {1, 1, 1});
  auto& rb = crate.AddComponent<Rigidbody>();
  auto& ear = crate.AddComponent<Recorder>();
  world.RunFor(2.0);  // falls, lands, rests
  // Lying on the floor for many ticks must not count as new collisions; only the landing does.
  EXPECT_EQ(ear.collisions.size(), 1u);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // the body wrote its pose back
  crate.transform().SetPosition({2, 3, 0});                  // moving the object moves its body
  // Lifting the crate parts it from the floor, which makes the next landing a new begin. Zeroing
  // the velocity lets the second fall start from rest like the first.
  rb.SetVelocity({0, 0, 0});
  world.RunFor(2.0);
  EXPECT_EQ(ear.collisions.size(), 2u);
  EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.05f);
  EXPECT_EQ(ear.last.tag(), "Floor");
}

TEST(Physics, TriggersReportOneEnterAndPushNothing) {
  harness::TestWorld world;
  GameObject& gate = Box(*world, "Gate", {0, 0, 5}, {4, 4, 1});
  gate.GetComponent<Collider>()->isTrigger = true;
  auto& gateEar = gate.AddComponent<Recorder>();
  Rigidbody& ball = Ball(*world, "Ball", {0, 0, 0}, {0, 0, 10});
  auto& ballEar = ball.gameObject().AddComponent<Recorder>();

  // A kinematic brick carried by its transform into a bottom line.
  GameObject& line = Box(*world, "Line", {20, 0, 3}, {6, 4, 0.5f});
  line.GetComponent<Collider>()->isTrigger = true;
  auto& lineEar = line.AddComponent<Recorder>();
  GameObject& brick = Box(*world, "Brick", {20, 0, 0}, {3.2f, 4, 3.2f});
  // This pairs a kinematic body with a trigger that has no Rigidbody, and it must still raise the
  // event. Both stand around x 20, clear of the ball's path at x 0.
  brick.AddComponent<Rigidbody>().isKinematic = true;
  brick.AddComponent<Slider>();

  // In two seconds the ball covers 20 units, right through the gate at z 4.5 to 5.5. The brick
  // slides 12 units: its front starts at z 1.6, reaches the line at 2.75, and the whole brick then
  // leaves it behind, still with a single enter.
  Steps(world, 100);
  EXPECT_EQ(gateEar.triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballEar.triggers, std::vector<std::string>{"Gate"});
  EXPECT_TRUE(gateEar.collisions.empty());
  EXPECT_TRUE(ballEar.collisions.empty());
  EXPECT_NEAR(ball.velocity().z, 10.0f, 1e-3f);
  EXPECT_GT(ball.transform().position().z, 15.0f);
  EXPECT_EQ(lineEar.triggers, std::vector<std::string>{"Brick"});
}

TEST(Physics, RaysSeeOnlyTheLayersOfTheirMask) {
  harness::TestWorld world;
  // Along +z the front faces lie at z 1.5 (Ghost), 4 (Near) and 9 (Far), so mask, trigger flag and
  // reach decide which box a ray from the origin reports.
  Box(*world, "Near", {0, 0, 5}, {2, 2, 2}, 10);
  Box(*world, "Far", {0, 0, 10}, {2, 2, 2}, 8);
  GameObject& ghost = Box(*world, "Ghost", {0, 0, 2}, {2, 2, 1}, 8);
  ghost.GetComponent<Collider>()->isTrigger = true;
  // No step yet: a ray sees what was just made.
  auto far = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1000, 1 << 8, false);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->collider->gameObject().name, "Far");
  EXPECT_NEAR(far->distance, 9.0f, 1e-3f);
  EXPECT_NEAR(far->point.z, 9.0f, 1e-3f);
  EXPECT_NEAR(far->normal.z, -1.0f, 1e-4f);
  struct Case {
    int mask;
    float reach;
    bool triggers;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {Physics::AllLayers, 1000, false, "Near"}, {1 << 8, 1000, true, "Ghost"}, {1 << 8, 8, false, nullptr},
      {1 << 3, 1000, true, nullptr},            {(1 << 10) | (1 << 8), 1000, false, "Near"},
  };
  for (const Case& c : cases) {
    // The direction has length 3, yet reach counts in world units: with reach 8 the Far box at 9
    // must be missed, although 8 × 3 = 24 would get there.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 3}, c.reach, c.mask, c.triggers);
    EXPECT_EQ(hit ? hit->collider->gameObject().name : "", c.expected ? c.expected : "") << "mask " << c.mask;
  }
  // Moved, then switched off: the ray follows at once.
  GameObject* near = world->Find("Near");
  // The front face is now at z 2, so a ray from z -1 travels 3. No step runs in between, so the
  // query itself has to take account of the moved transform and, below, of the deactivation.
  near->transform().SetPosition({0, 0, 3});
  auto moved = Physics::Raycast({0, 0, -1}, {0, 0, 1}, 100, 1 << 10);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 3.0f, 1e-3f);
  near->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 100, 1 << 10));
}

TEST(Physics, LayersSwitchedOffInTheMatrixNeverTouch) {
  harness::TestWorld world;
  Physics::IgnoreLayerCollision(10, 11);
  // The pair has no order: set as (10, 11), it reads back the same as (11, 10).
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  Box(*world, "Wall", {0, 0, 5}, {4, 4, 1}, 11);
  Rigidbody& ghost = Ball(*world, "Ghost", {0, 0, 0}, {0, 0, 10}, 0.5f, 10);
  // A control on layer 12, aimed at the same wall, which must still bounce; without it a wall that
  // stops nothing would go unnoticed. Two units apart with radius 0.5, the balls don't meet each
  // other.
  Rigidbody& solid = Ball(*world, "Solid", {2, 0, 0}, {0, 0, 10}, 0.5f, 12);
  auto& ghostEar = ghost.gameObject().AddComponent<Recorder>();
  Steps(world, 50);
  EXPECT_TRUE(ghostEar.collisions.empty());
  // 50 ticks at 10 units per second lead to z 10, beyond the wall's back at 5.5.
  EXPECT_GT(ghost.transform().position().z, 8.0f);
  EXPECT_LT(solid.velocity().z, 0.0f);

  // Switched back on, the ghost bounces on its way back through.
  Physics::IgnoreLayerCollision(10, 11, false);
  // Ball and wall existed before the pair was switched back on, so the change has to reach live
  // bodies and not just new ones.
  ghost.transform().SetPosition({0, 0, 0});
  ghost.SetVelocity({0, 0, 10});
  Steps(world, 50);
  EXPECT_EQ(ghostEar.collisions.size(), 1u);
}

// Bullets at 80 units per second into two rows of bricks shaped like the lane's: each must bounce
// off the first row, never reach the second, and keep its speed (what a moving brick adds aside).
TEST(Physics, FastBulletsNeverPassThroughBricksAndKeepTheirSpeed) {
  // The steepest shots start closest to the faces at z -28.4, so that they hit before running past
  // the end of the row. At -86 degrees a bullet nears resting bricks at only 80 × cos 86° = 5.6
  // units per second: it starts 0.6 short of contact and drifts about 8.6 units sideways before it
  // hits.
  struct Shot {
    float angle;  // degrees from straight ahead (-z), positive towards +x
    glm::vec3 from;
  } shots[] = {
      {0, {0.4f, 0, -10}}, {-8, {5, 0, -12}}, {25, {-6, 0, -12}}, {45, {-9, 0, -18}},
      {-60, {9, 0, -22}},  {72, {-12, 0, -25}}, {80, {-13, 0, -26.8f}}, {-86, {13, 0, -27.5f}},
  };
  for (const float brickSpeed : {0.0f, 6.0f}) {
    harness::TestWorld world;
    // All bullets share layer 10 and one world; if they could hit each other, the speed checks
    // would no longer be about bricks.
    Physics::IgnoreLayerCollision(10, 10);
    for (int row = 0; row < 2; ++row) {
      for (int c = 0; c < 8; ++c) {
        // Centres 3.55 apart and bricks 3.2 wide leave gaps of 0.35, narrower than a bullet's
        // diameter of 0.6, so there is no legitimate way between two bricks. The first row starts
        // out spanning z -28.4 to -31.6.
        GameObject& b = Box(*world, "Brick", {12.4f - 3.55f * c, 0, -30.0f - 3.55f * row}, {3.2f, 4, 3.2f}, 9);
        b.tag = "Brick";
        b.AddComponent<Rigidbody>().isKinematic = true;
        b.AddComponent<Slider>().speed = brickSpeed;
      }
    }
    std::vector<Rigidbody*> bullets;
    for (const Shot& s : shots) {
      const float a = glm::radians(s.angle);
      bullets.push_back(&Ball(*world, "Bullet", s.from, glm::vec3(std::sin(a), 0, -std::cos(a)) * 80.0f, 0.3f, 10));
      bullets.back()->gameObject().AddComponent<Recorder>();
    }
    for (int step = 0; step < 40; ++step) {
      Steps(world, 1);
      // The bricks have already slid in this tick, hence step + 1. At speed 6 the back edge is at
      // -31.48 after the first tick and at -26.8 after the fortieth.
      const float frontRowBack = -31.6f + brickSpeed * kStep * static_cast<float>(step + 1);
      for (size_t i = 0; i < bullets.size(); ++i) {
        const float speed = glm::length(bullets[i]->velocity());
        EXPECT_GE(speed, 80.0f * 0.99f) << "shot " << i << " step " << step << " bricks " << brickSpeed;
        // A perfect bounce off a brick approaching at speed u adds up to 2u, so 80 may become 92;
        // with one percent of 80 as tolerance the limit is 92.8.
        EXPECT_LE(speed, 80.0f * 1.01f + 2.0f * brickSpeed) << "shot " << i << " step " << step;
        EXPECT_GT(bullets[i]->transform().position().z, frontRowBack) << "shot " << i << " went through";
      }
    }
    for (size_t i = 0; i < bullets.size(); ++i) {
      const auto& ear = *bullets[i]->GetComponent<Recorder>();
      EXPECT_GE(ear.collisions.size(), 1u) << "shot " << i << " never hit";
      EXPECT_GT(bullets[i]->velocity().z, 0.0f) << "shot " << i << " bricks " << brickSpeed;
    }
  }
}

TEST(Physics, BodiesBuiltFromFilesAndClonesBehaveLikeHandMadeOnes) {
  harness::TestWorld world;
  // The component names in the JSON resolve only once their types are registered, so this comes
  // before the first Instantiate.
  RegisterPhysicsTypes();
  Instantiate(*world, nlohmann::json::parse(R"({"name": "Wall", "position": [0, 0, 5], "components": [
      {"type": "BoxCollider", "size": [20, 4, 1]}]})"));
  GameObject* ball = Instantiate(*world, nlohmann::json::parse(R"({"name": "Ball", "tag": "Bullet",
      "components": [{"type": "SphereCollider", "radius": 0.3, "material": {"bounciness": 1, "friction": 0}},
                     {"type": "Rigidbody", "useGravity": false, "constraints": 116}]})"));
  ASSERT_TRUE(ball);
  GameObject* twin = Instantiate(*ball);
  ASSERT_TRUE(twin);
  EXPECT_FLOAT_EQ(twin->GetComponent<SphereCollider>()->radius, 0.3f);
  // The clone starts on the same spot as the original, so it is moved 4 units aside to keep the
  // two spheres from overlapping. The wall is 20 wide and stands across both paths.
  twin->transform().SetPosition({4, 0, 0});
  for (GameObject* o : {ball, twin}) o->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
  Steps(world, 25);
  for (GameObject* o : {ball, twin}) {
    EXPECT_NEAR(o->GetComponent<Rigidbody>()->velocity().z, -20.0f, 0.2f) << o->name;
    // Compared exactly: with gravity off and the constraints read from the JSON, y may not drift
    // at all.
    EXPECT_EQ(o->transform().position().y, 0.0f) << o->name;
  }
}

// The same lane swept densely: every angle a turret can fire at, every point along a brick's front,
// bullets as fast as speed-ups make them. None may come out behind the first row.
TEST(Physics, NoBulletPassesARowOfBricksFromAnyAngleOrSpeed) {
  for (const float speed : {80.0f, 120.0f, 160.0f}) {
    for (const float brickSpeed : {0.0f, 6.0f}) {
      // The brick pattern repeats every 3.55 units, so one period of offsets, ten from 0 to 3.33,
      // takes in faces and gaps alike. Three bullet speeds and two brick speeds make 60 worlds,
      // each with 57 bullets from -84 to 84 degrees.
      for (float offset = 0.0f; offset < 3.55f; offset += 0.37f) {
        harness::TestWorld world;
        Physics::IgnoreLayerCollision(10, 10);
        for (int row = 0; row < 2; ++row) {
          for (int c = 0; c < 8; ++c) {
            GameObject& b = Box(*world, "Brick", {12.4f - 3.55f * c, 0, -30.0f - 3.55f * row}, {3.2f, 4, 3.2f}, 9);
            b.AddComponent<Rigidbody>().isKinematic = true;
            b.AddComponent<Slider>().speed = brickSpeed;
          }
        }
        std::vector<Rigidbody*> bullets;
        for (float angle = -84.0f; angle <= 84.0f; angle += 3.0f) {
          const float a = glm::radians(angle);
          const glm::vec3 dir(std::sin(a), 0, -std::cos(a));
          glm::vec3 from = glm::vec3(offset - 1.7f, 0, -27.0f) - dir * 3.0f;
          // Stepping back along the path alone would put a 0 degree shot at z -24. The clamp
          // brings each start to z -27, 1.4 units before the faces, and leaves only the sideways
          // shift, such as 3 × sin 60° = 2.6 units at 60 degrees.
          from.z = std::min(from.z, -27.0f);
          bullets.push_back(&Ball(*world, "Bullet", from, dir * speed, 0.4f, 10));
        }
        for (int step = 0; step < 30; ++step) {
          Steps(world, 1);
          const float frontRowBack = -31.6f + brickSpeed * kStep * static_cast<float>(step + 1);
          for (size_t i = 0; i < bullets.size(); ++i) {
            const glm::vec3 p = bullets[i]->transform().position();
            // The row ends near x 14 on both sides, and a bullet that runs past an end may rightly
            // get behind it, so only positions within the row's width count.
            ASSERT_FALSE(std::abs(p.x) < 13.6f && p.z < frontRowBack)
                << "speed " << speed << " bricks " << brickSpeed << " offset " << offset << " shot " << i;
          }
        }
      }
    }
  }
}

// A bullet that bounces early in a step heads for what was behind it: the brick there must stop it
// in the same step, not after the bullet has sunk into it.
TEST(Physics, ABulletTurnedByABounceMeetsWhatWasBehindItInTheSameStep) {
  for (const bool brickIsKinematic : {false, true}) {
    harness::TestWorld world;
    Box(*world, "Wall", {1.5f, 0, 0}, {1, 4, 10});                            // face at x 1
    GameObject& brick = Box(*world, "Brick", {-2.1f, 0, 0}, {3.2f, 4, 10});  // face at x -0.5
    if (brickIsKinematic) brick.AddComponent<Rigidbody>().isKinematic = true;
    // Between the faces at -0.5 and 1 the centre has room from x -0.2 to 0.7. It needs 0.2 to
    // reach the wall and 0.9 back to the brick, 1.1 of the 3.2 units in a tick, so both hits fall
    // into the first one.
    Rigidbody& bullet = Ball(*world, "Bullet", {0.5f, 0, 0}, {160, 0, 0});  // 3.2 a step
    auto& ear = bullet.gameObject().AddComponent<Recorder>();
    for (int step = 0; step < 6; ++step) {
      Steps(world, 1);
      // A substep moves it 0.4 at most: it can sink that far into the brick, never further.
      EXPECT_GT(bullet.transform().position().x, -0.5f + 0.3f - 0.45f) << "step " << step;
    }
    // The bullet goes on bouncing between the two, so only the first two names and a minimum count
    // are fixed.
    ASSERT_GE(ear.collisions.size(), 2u);
    EXPECT_EQ(ear.collisions[0], "Wall");
    EXPECT_EQ(ear.collisions[1], "Brick");
  }
}

// A pooled object's bodies are built while it waits, inactive: its first time out must use them as
// they are (a rebuild would allocate) and collide exactly as a body built on activation does.
TEST(Physics, BodiesBuiltAheadAreUsedAsTheyAreOnFirstActivation) {
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "built ahead" : "built on activation");
    harness::TestWorld world;
    GameObject& wall = Box(*world, "Wall", {0, 0, 5}, {4, 4, 1});
    wall.AddComponent<Rigidbody>().isKinematic = true;
    Rigidbody& ball = Ball(*world, "Ball", {0, 0, 0}, {0, 0, 0}, 0.5f);
    auto& ear = ball.gameObject().AddComponent<Recorder>();
    // Switched off before any step has run, so that the bodies prepared below are made for
    // inactive objects.
    wall.SetActive(false);
    ball.gameObject().SetActive(false);
    const Collider& wallCollider = *wall.GetComponent<Collider>();
    const Collider& ballCollider = *ball.GetComponent<Collider>();
    const detail::PhysicsBody* wallBody = nullptr;
    const detail::PhysicsBody* ballBody = nullptr;
    if (ahead) {
      PhysicsSystem& physics = world->GetOrAddSystem<PhysicsSystem>();
      physics.Prepare(wall);
      physics.Prepare(ball.gameObject());
      // The addresses are noted before activation and compared after 50 ticks, to show that the
      // prepared bodies are the ones in use.
      wallBody = detail::BodyOf(wallCollider);
      ballBody = detail::BodyOf(ballCollider);
      ASSERT_NE(wallBody, nullptr);
      ASSERT_NE(ballBody, nullptr);
    }
    wall.SetActive(true);
    ball.gameObject().SetActive(true);
    // Set after activation because a body comes back at rest, as the pooled bullet test shows; a
    // velocity given earlier could be lost.
    ball.SetVelocity({0, 0, 10});
    Steps(world, 50);
    if (ahead) {
      EXPECT_EQ(detail::BodyOf(wallCollider), wallBody);
      EXPECT_EQ(detail::BodyOf(ballCollider), ballBody);
    }
    EXPECT_NEAR(ball.velocity().z, -10.0f, 0.1f);
    EXPECT_LT(ball.transform().position().z, 0.0f);
    EXPECT_EQ(ear.collisions, std::vector<std::string>{"Wall"});
  }
}
