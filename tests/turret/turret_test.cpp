// Turrets in the real play scene: cadence under the speed-up, their own aim at the oldest bricks,
// aiming with a finger, bullets going back to their pools when they stop or leave the field, and a
// volley's damage against the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BrickController.h"
#include "battle/TankFightController.h"
#include "board/TankController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "panels/MenuPanel.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "runtime/GameObjectCenter.h"
#include "turret/BulletAttr.h"
#include "turret/TankAttr.h"
#include "ui/UIPanelManager.h"

namespace {

constexpr float kStep = 0.02f;  // one frame = one fixed step

class Turrets : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    ASSERT_NE(TankController::Instance(), nullptr);
    left = Tank(0);
    right = Tank(4);
    ASSERT_NE(left, nullptr) << "a new player has a level-2 tank in slot 0";
    ASSERT_NE(right, nullptr) << "and one in slot 4";
    factory = GameController::Instance()->gameFactory.get();
    ASSERT_NE(factory, nullptr);
    bricks = GameObjectCenter::Instance()->brickParent.get();
    bullets = GameObjectCenter::Instance()->bulletParent.get();
    ASSERT_NE(bricks, nullptr);
    ASSERT_NE(bullets, nullptr);
    aim = game->FindObjectOfType<TankFightController>();
    ASSERT_NE(aim, nullptr);
    // The waves stay out: each test lays its own stand-in bricks.
    if (BrickController* waves = BrickController::Instance()) {
      waves->SetEnabled(false);
      waves->ReclaimAllBrick();
    }
    game.Step();
    ASSERT_EQ(bricks->childCount(), 0);
  }

  TankAttr* Tank(int cell) const {
    auto& t = TankController::Instance()->mTanks[static_cast<size_t>(cell)];
    return t ? t->GetComponent<TankAttr>() : nullptr;
  }

  // A stand-in brick: a box tagged "Brick" under the brick parent, youngest last.
  engine::GameObject& Brick(glm::vec3 at) {
    engine::GameObject& b = game->CreateGameObject("Brick", bricks);
    b.tag = "Brick";
    b.AddComponent<engine::BoxCollider>().size = {3.0f, 4.0f, 3.0f};
    b.transform().SetPosition(at);
    return b;
  }

  std::vector<engine::GameObject*> LiveBullets() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* c : bullets->children()) {
      if (c->gameObject().activeSelf()) out.push_back(&c->gameObject());
    }
    return out;
  }

  // Fixed steps from one volley of `t` to the next, over `volleys` volleys.
  std::vector<int> Intervals(TankAttr& t, int volleys) {
    std::vector<int> out;
    int last = t.volleys(), steps = 0, guard = 0;
    bool first = true;
    while (static_cast<int>(out.size()) < volleys && ++guard < 5000) {
      game.Step(1, kStep);
      ++steps;
      if (t.volleys() != last) {
        if (!first) out.push_back(steps);
        first = false;
        steps = 0;
        last = t.volleys();
      }
    }
    return out;
  }

  // Whether the HUD shows its aim marker.
  bool MarkerShown() const {
    UIPanelManager* panels = UIPanelManager::Instance();
    MenuPanel* menu = panels ? panels->GetPanel<MenuPanel>() : nullptr;
    return menu && menu->aimPoint && menu->aimPoint->gameObject().activeInHierarchy();
  }

  float Yaw(const TankAttr& t) const {
    glm::vec3 f = t.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  // The angle between a tank's barrels and the direction to a point, in degrees.
  float OffAim(const TankAttr& t, glm::vec3 at) const {
    glm::vec3 to = at - t.transform().position();
    to.y = 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), t.transform().forward()), -1.0f, 1.0f)));
  }

  harness::GameHarness game;
  TankAttr* left = nullptr;
  TankAttr* right = nullptr;
  GameFactory* factory = nullptr;
  engine::Transform* bricks = nullptr;
  engine::Transform* bullets = nullptr;
  TankFightController* aim = nullptr;
};

TEST_F(Turrets, CadenceIsWholeFixedStepsAndDoublesUnderSpeedUp) {
  left->data.shootSpeed = 2.0;
  // Without the buff: 0.5 s between volleys, as whole steps, every time alike.
  std::vector<int> normal = Intervals(*left, 4);
  ASSERT_EQ(normal.size(), 4u);
  EXPECT_TRUE(normal[0] == 25 || normal[0] == 26) << normal[0];
  for (int n : normal) EXPECT_EQ(n, normal[0]);

  // A speed-up bought the way a video buys it, through the scene's buff controller.
  BuffController* buffs = BuffController::Instance();
  ASSERT_NE(buffs, nullptr);
  buffs->AddSpeedUpTime();
  EXPECT_EQ(buffs->speedMultiple, 2);
  Intervals(*left, 1);  // the volley under way when the buff began
  // 0.25 s is 12.5 steps: the volley waits for the 13th and the half step is not carried over.
  for (int n : Intervals(*left, 6)) EXPECT_EQ(n, 13);
}

TEST_F(Turrets, WithoutBricksTurretsKeepTheirRotationAndFireAlongIt) {
  const float yaw = Yaw(*left);
  const int before = left->volleys();
  game.RunFor(2.5);
  EXPECT_NEAR(Yaw(*left), yaw, 1e-3f);
  EXPECT_GE(left->volleys() - before, 2);
  std::vector<engine::GameObject*> live = LiveBullets();
  ASSERT_FALSE(live.empty());
  for (engine::GameObject* b : live) {
    glm::vec3 v = b->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), TankAttr::kBulletSpeed, 0.01f);
    // Every bullet flies along one of the two tanks' barrels, or straight back off the far edge.
    const float along = std::max(std::abs(glm::dot(glm::normalize(v), left->transform().forward())),
                                 std::abs(glm::dot(glm::normalize(v), right->transform().forward())));
    EXPECT_GT(along, 0.9999f);
  }
}

TEST_F(Turrets, BulletAtRestGoesBackToItsPoolOnTheNextFrame) {
  left->SetTankState(TankState::Normal);
  right->SetTankState(TankState::Normal);
  game.RunFor(2.0);  // what was in flight comes back first
  ASSERT_TRUE(LiveBullets().empty());
  left->SetTankState(TankState::Fighting);
  left->Shoot(true);
  left->SetTankState(TankState::Normal);
  std::vector<engine::GameObject*> live = LiveBullets();
  ASSERT_EQ(live.size(), left->generatePos.size());
  engine::GameObject* b = live[0];
  const size_t pooled = factory->PooledCount(left->level + 99);
  game.Step(1, kStep);
  ASSERT_TRUE(b->activeSelf()) << "a moving bullet stays out";
  b->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  game.Step(1, kStep);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(factory->PooledCount(left->level + 99), pooled + 1);
  // Pooled bullets come back out carrying the damage of the shot that fires them.
  left->data.damage = "123456789012345678901234567890";
  left->SetTankState(TankState::Fighting);
  left->Shoot(true);
  live = LiveBullets();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(factory->PooledCount(left->level + 99), pooled);
  EXPECT_EQ(live[0]->GetComponent<BulletAttr>()->damage.ToString(), "123456789012345678901234567890");
}

// A shot fires one bullet from each muzzle with the table's damage, so the table's damage is per
// bullet: a turret's damage per second (bullets x damage x shots) must grow by the same step from
// level to level, also where a level gains a muzzle. A table that forgot the muzzles doubles or
// triples there.
TEST_F(Turrets, DamagePerSecondGrowsEvenlyWhereTurretsGainMuzzles) {
  TankController* board = TankController::Instance();
  right->SetTankState(TankState::Normal);
  left->SetTankState(TankState::Normal);
  // One volley of a turret of `level` in battle slot 1, alone on the field.
  auto volleyDps = [&](int level) {
    board->DestroyObj(1);
    engine::GameObject* made = board->CreateTank(level, 1, TankState::Normal, false);
    TankAttr* t = made ? made->GetComponent<TankAttr>() : nullptr;
    if (!t) return 0.0;
    game.Step();  // the new turret takes up its row of the table
    for (int i = 0; i < 40 && !LiveBullets().empty(); ++i) game.RunFor(0.25);  // the last volley comes back first
    EXPECT_TRUE(LiveBullets().empty());
    t->SetTankState(TankState::Fighting);
    t->Shoot(true);
    t->SetTankState(TankState::Normal);
    const std::vector<engine::GameObject*> live = LiveBullets();
    EXPECT_EQ(live.size(), t->generatePos.size()) << "level " << level << ": one bullet a muzzle";
    double volley = 0;
    for (engine::GameObject* b : live) volley += std::stod(b->GetComponent<BulletAttr>()->damage.ToString());
    return volley * t->data.shootSpeed;
  };
  // Each pair of neighbours, on both sides of the steps from one muzzle to two and from two to three.
  for (const int level : {19, 20, 21, 39, 40, 41, 59}) {
    const double low = volleyDps(level), high = volleyDps(level + 1);
    ASSERT_GT(low, 0.0) << "level " << level;
    const double growth = high / low;
    EXPECT_GT(growth, 2.0) << "level " << level << " to " << level + 1;
    EXPECT_LT(growth, 4.0) << "level " << level << " to " << level + 1;
  }
}

// The lane's edges bounce bullets back, keeping their speed, until they leave at the turrets' end; one that
// ever gets past an edge is taken back there.
TEST_F(Turrets, BulletLeavingTheFieldGoesBackToItsPool) {
  right->SetTankState(TankState::Normal);
  engine::LogCapture warnings;
  struct Case {
    const char* path;
    float yaw;  // 180 faces the lane
    bool beyondEdge;
    glm::vec3 from;
  };
  for (Case c : {Case{"straight back", 0.0f, false, {}}, Case{"off the far edge", 180.0f, false, {}},
                 Case{"off the far left corner", -155.0f, false, {}},
                 Case{"into a corner where two edges overlap", 0.0f, true, {-22.0f, 0.6f, 5.0f}},
                 Case{"beyond the left edge", -90.0f, true, {-18.0f, 0.6f, -40.0f}},
                 Case{"beyond the right edge", 90.0f, true, {18.0f, 0.6f, -40.0f}},
                 Case{"beyond the far edge", 180.0f, true, {0.0f, 0.6f, -90.0f}}}) {
    SCOPED_TRACE(c.path);
    left->SetTankState(TankState::Normal);
    game.RunFor(4.0);
    warnings.Clear();
    ASSERT_TRUE(LiveBullets().empty());
    left->transform().SetEulerAngles({0.0f, c.yaw, 0.0f});
    left->SetTankState(TankState::Fighting);
    left->Shoot(true);
    left->SetTankState(TankState::Normal);
    engine::GameObject* b = LiveBullets().at(0);
    if (c.beyondEdge) b->transform().SetPosition(c.from);
    engine::Rigidbody* body = b->GetComponent<engine::Rigidbody>();
    int steps = 0;
    float slowest = TankAttr::kBulletSpeed;
    while (b->activeSelf() && steps < 250) {
      slowest = std::min(slowest, glm::length(body->velocity()));
      game.Step(1, kStep);
      ++steps;
    }
    // Bullet's solver sheds a little speed on a slanted bounce, never much.
    EXPECT_GT(slowest, 0.95f * TankAttr::kBulletSpeed);
    EXPECT_FALSE(b->activeSelf()) << "still flying after 5 s";
    EXPECT_EQ(b->transform().parent(), &factory->transform());
    EXPECT_EQ(warnings.Count("重复回收"), 0) << "taken back once";
    if (c.beyondEdge) {
      EXPECT_LT(steps, 10);
    }
  }
}

TEST_F(Turrets, FingerAimsFightingTanksOnlyBeyondTheirOwnSide) {
  const float yaw = Yaw(*left);
  struct Case {
    glm::vec3 pos;
    bool aims;
  };
  for (Case c : {Case{{0, 0, 0}, false}, Case{{5, 0, -3.4f}, false}, Case{{5, 0, 10}, false},
                 Case{{5, 0, -3.6f}, true}, Case{{-20, 0, -60}, true}}) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.z);
    left->autoAim = right->autoAim = true;
    aim->TankAimPosSmooth(c.pos);
    EXPECT_EQ(!left->autoAim, c.aims);
    EXPECT_EQ(!right->autoAim, c.aims);
  }
  aim->TankCanelAim();
  EXPECT_TRUE(left->autoAim);
  // A tank on the bench is not a turret: it neither aims nor is handed back.
  left->SetTankState(TankState::Normal);
  aim->TankAimPosSmooth({-20, 0, -60});
  EXPECT_TRUE(left->autoAim);
  EXPECT_FALSE(right->autoAim);
  game.RunFor(0.5);
  EXPECT_NEAR(Yaw(*left), yaw, 1e-3f);
}

TEST_F(Turrets, HeldFingerTurnsTurretsAtTheirHandSpeedAndLiftingHandsThemBack) {
  engine::Camera* cam = engine::Camera::main();
  // Far to the left and just beyond the turrets' own side: a wide turn for the right-hand tank.
  const glm::vec3 target(-13.0f, 0.0f, right->transform().position().z - 6.0f);
  const glm::vec2 at(cam->WorldToScreenPoint(target));
  ASSERT_GT(at.x, 0.0f) << "the point must be on screen";
  engine::InputSystem& in = harness::Fingers(game);
  const float before = OffAim(*right, target);
  ASSERT_GT(before, 60.0f);
  in.Script(game->time().unscaledTime, engine::PointerAction::Down, 0, at);
  game.Step(1, kStep);
  EXPECT_FALSE(right->autoAim);
  EXPECT_TRUE(MarkerShown());
  game.RunFor(0.3, kStep);
  // 130 degrees a second, whether the finger moves or is held still.
  EXPECT_NEAR(before - OffAim(*right, target), 130.0f * 0.32f, 6.0f);
  game.RunFor(2.0, kStep);
  EXPECT_LT(OffAim(*left, target), 1.0f);
  EXPECT_LT(OffAim(*right, target), 1.0f);
  in.Script(game->time().unscaledTime, engine::PointerAction::Up, 0, at);
  game.Step(2, kStep);
  EXPECT_TRUE(left->autoAim);
  EXPECT_TRUE(right->autoAim);
  EXPECT_FALSE(aim->startAim);
  EXPECT_FALSE(MarkerShown());
}

TEST_F(Turrets, FingerThatStartsOnTheInterfaceDoesNotAim) {
  // The recycle bin lies over the board's field: the finger starts there and slides onto the lane.
  engine::Camera* cam = engine::Camera::main();
  const glm::vec2 lane(cam->WorldToScreenPoint({12.0f, 0.0f, left->transform().position().z - 16.0f}));
  const float yaw = Yaw(*left);
  engine::InputSystem& in = harness::Fingers(game);
  const double now = game->time().unscaledTime;
  in.Script(now, engine::PointerAction::Down, 0, {360.0f, 80.0f});
  for (int i = 1; i <= 8; ++i) {
    in.Script(now + 0.05 * i, engine::PointerAction::Move, 0, glm::mix(glm::vec2(360.0f, 80.0f), lane, i / 8.0f));
  }
  game.RunFor(0.5);
  EXPECT_TRUE(left->autoAim);
  EXPECT_FALSE(MarkerShown());
  EXPECT_NEAR(Yaw(*left), yaw, 1e-3f);
  in.Script(game->time().unscaledTime, engine::PointerAction::Up, 0, lane);
  harness::RunScript(game);
  // The same slide from the lane itself aims.
  harness::Drag(game, lane + glm::vec2(0, 10), lane, 0.5f);
  EXPECT_GT(std::abs(Yaw(*left) - yaw), 5.0f);
}

TEST_F(Turrets, OwnAimPicksTheNearestOfTheFourteenOldestBricks) {
  right->SetTankState(TankState::Normal);
  const glm::vec3 at = left->transform().position();
  // Fourteen old bricks far up the lane, the nearest of them to the right; then a nearer young one.
  for (int i = 0; i < 13; ++i) Brick({at.x - 20.0f + 3.0f * static_cast<float>(i), 0.0f, at.z - 60.0f});
  engine::GameObject& nearest = Brick({at.x + 20.0f, 0.0f, at.z - 30.0f});
  Brick({at.x, 0.0f, at.z - 10.0f});
  game.Step(1, kStep);
  EXPECT_EQ(left->aimTarget.get(), &nearest);
  EXPECT_TRUE(left->autoInCd);
  game.RunFor(2.0, kStep);
  EXPECT_LT(OffAim(*left, nearest.transform().position()), 1.0f);
}

TEST_F(Turrets, OwnAimTieGoesToTheOlderBrickAndNearbyBricksAreLeftAlone) {
  right->SetTankState(TankState::Normal);
  const glm::vec3 at = left->transform().position();
  // Offsets that keep x on the same float grid, so the two distances are exactly equal.
  engine::GameObject& older = Brick({at.x - 2.0f, 0.0f, at.z - 30.0f});
  Brick({at.x + 2.0f, 0.0f, at.z - 30.0f});
  game.Step(1, kStep);
  EXPECT_EQ(left->aimTarget.get(), &older);

  // Once the nearest brick is past z -5 the turret holds its rotation.
  for (engine::Transform* c : std::vector<engine::Transform*>(bricks->children())) engine::Destroy(&c->gameObject());
  game.RunFor(0.3, kStep);
  left->aimTarget.Reset();
  const float yaw = Yaw(*left);
  Brick({at.x + 10.0f, 0.0f, -4.9f});
  Brick({at.x + 15.0f, 0.0f, -40.0f});
  game.RunFor(1.0, kStep);
  EXPECT_EQ(left->aimTarget.get(), nullptr);
  EXPECT_NEAR(Yaw(*left), yaw, 1e-3f);
}

TEST_F(Turrets, GoldRushKeepsTheCadenceButOnlyItsOwnShotsFire) {
  right->SetTankState(TankState::Normal);
  left->data.shootSpeed = 5.0;  // a volley every 0.2 s
  left->goldRushTime = true;
  const int before = left->volleys();
  float longest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    game.Step(1, kStep);
    longest = std::max(longest, left->dtTime);
  }
  EXPECT_EQ(left->volleys(), before);
  EXPECT_LT(longest, 0.2f + 1.5f * kStep) << "the timer is still reset at each volley it skips";
  const size_t live = LiveBullets().size();
  left->Shoot(true);
  EXPECT_EQ(left->volleys(), before + 1);
  EXPECT_EQ(LiveBullets().size(), live + left->generatePos.size());
  // Gold-rush aiming ignores points off the stage's height.
  left->autoAim = true;
  left->GoldAim({0.0f, 3.5f, -40.0f});
  EXPECT_TRUE(left->autoAim);
  left->GoldAim({0.0f, 0.0f, -40.0f});
  EXPECT_FALSE(left->autoAim);
}

// Turned turrets and their bullets on screen. BB_TURRET_SHOT=file.png keeps the frame.
TEST_F(Turrets, BulletsAreDrawnOverTheLane) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const glm::vec3 at = left->transform().position();
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& b = Brick({at.x + 4.0f + 3.6f * static_cast<float>(i % 3), 0.0f,
                                   at.z - 24.0f - 3.6f * static_cast<float>(i / 3)});
    auto& box = b.AddComponent<engine::BoxRenderer>();
    box.size = {3.2f, 1.0f, 3.2f};
    box.color = engine::Color(0.43f, 0.5f, 0.95f, 1.0f);
  }
  game.RunFor(1.2);
  EXPECT_GT(std::abs(Yaw(*left) - 180.0f), 5.0f) << "the left turret turned towards the bricks";
  int drawn = 0, live = 0;
  for (engine::GameObject* b : LiveBullets()) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(b->transform().position());
    if (p.z <= 0.0f || p.x < 2 || p.x > 717 || p.y < 2 || p.y > 1277) continue;
    ++live;
    int bright = 0;
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        auto px = screen.Pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        bright += (px[0] + px[1] + px[2] > 360) ? 1 : 0;
      }
    }
    drawn += bright > 0 ? 1 : 0;
  }
  ASSERT_GT(live, 0);
  EXPECT_EQ(drawn, live) << "every bullet on screen shows up brighter than the lane";
  if (const char* path = std::getenv("BB_TURRET_SHOT")) {
    EXPECT_TRUE(screen.display().SavePng(path));
  }
}

}  // namespace
