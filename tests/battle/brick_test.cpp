// The brick lane of the real play scene: rows and their composition, hits and rewards, stage clear
// and failure with its sweep, the boss, and a whole level played by a stand-in gunner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/LevelRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/store/PlayerPrefs.h"
#include "harness/GameHarness.h"
#include "runtime/GameObjectCenter.h"
#include "sdk/DesktopNative.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "tables/BrickConfig.h"
#include "tables/LevelConfig.h"
#include "turret/BulletAttr.h"
#include "ui/UIPanelManager.h"

using engine::BigInteger;

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

// A panel that remembers the arguments of each show.
class RecordingPanel : public UIPanelBase {
 public:
  // The arguments are noted first and the base class then shows the panel as usual. The list is
  // not emptied between shows, so its size is the number of shows since the fixture was set up.
  void ShowUI(const PanelArgs& args) override {
    shows.push_back(args);
    UIPanelBase::ShowUI(args);
  }
  std::vector<PanelArgs> shows;
};

// Collects the analytics events the game sends.
class EventLog : public NativeSdk {
 public:
  // The vector is borrowed, not owned: it belongs to the fixture and must outlive this object.
  explicit EventLog(std::vector<std::string>& out) : out_(out) {}
  void CallVoid(int action, const std::string& param) override {
    if (action == LMUtils::ACTION_VOID_TRACK_EVENT) out_.push_back(param);
  }
  // Every query is answered with "N", whatever the action, so no test depends on a desktop reply.
  std::string CallRetString(int, const std::string&) override { return "N"; }

 private:
  std::vector<std::string>& out_;
};

// Stands in for the turrets: destroys every brick that has slid past `line`.
class Gunner : public engine::Behaviour {
 public:
  // Rows are laid at z -80 and slide towards larger z, so the default lets a brick travel 50 units
  // before it is shot.
  float line = -30.0f;
  bool sawBoss = false;
  std::vector<BrickAttr*> scratch;
  // Works in two passes. A destroyed brick leaves the parent's child list, so the targets are
  // gathered first and hit only after the loop over the children has ended. Bricks already marked
  // reclaim are left out.
  void FixedUpdate() override {
    engine::Transform* parent = GameObjectCenter::Instance()->brickParent.get();
    scratch.clear();
    for (engine::Transform* child : parent->children()) {
      BrickAttr* b = child->gameObject().GetComponent<BrickAttr>();
      if (b && b->mType == BrickType::Boss) sawBoss = true;
      if (b && !b->reclaim && child->position().z > line) scratch.push_back(b);
    }
    for (BrickAttr* b : scratch) b->HitByBullet(BigInteger::Pow(10, 30));
  }
};

// The position in this list is also the child index that AddPanels writes into the panel
// references.
const char* const kPanels[] = {"StageRewardPanel", "BossComingPanel", "BossSuccessPanel", "LevelFailedPanel"};

// Each test boots the whole game, removes the tanks from the battle cells and puts its own
// recording panels in place. Tests then either let the spawner run with a Gunner, or call
// HoldSpawner and lay rows and bricks by hand.
class Lane : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // The panels are built from JSON that names their type as a string, so the type has to be
    // registered before the first SetUp runs.
    engine::TypeRegistry::Global().Register<RecordingPanel>("RecordingPanel").Inherit("UIPanelBase");
  }

  void SetUp() override {
    // Installed before the boot, so that events sent while the game starts are collected too.
    NativeChannel::Install(std::make_unique<EventLog>(events));
    ASSERT_TRUE(game.Boot());
    bc = BrickController::Instance();
    ASSERT_NE(bc, nullptr);
    // No turret of the board fires at the lane during these tests.
    for (int i = 0; i < 5; ++i) {
      // The cell is emptied in two places, on the board and in the saved player data, so that the
      // two agree.
      TankController::Instance()->DestroyObj(i);
      Data().RecycleTanks(i, false);
    }
    AddPanels();
    game.Step();
  }
  // Replaces the EventLog while the vector it writes to still exists; the fixture's members are
  // destroyed only after this.
  void TearDown() override { NativeChannel::Install(std::make_unique<DesktopNative>()); }

  void AddPanels() {
    nlohmann::json children = nlohmann::json::array(), listed = nlohmann::json::array();
    for (const char* name : kPanels) {
      // The reference is made from the number of children so far, before the panel itself is
      // added: the first panel becomes "@0/0" and the fourth "@0/3". The manager is appended last
      // and so shifts none of these indexes.
      listed.push_back("@0/" + std::to_string(children.size()));
      children.push_back({{"name", name},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "RecordingPanel"}}}}});
    }
    children.push_back({{"name", "UIPanelManager"}, {"components", {{{"type", "UIPanelManager"}, {"UIPanels", listed}}}}});
    canvas = engine::Instantiate(*game, {{"name", "TestCanvas"},
                                         {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                                         {"children", children}});
    ASSERT_NE(canvas, nullptr);
  }
  // Nothing is checked for null here: the name must be one of kPanels, and the manager made by
  // AddPanels must be the current instance.
  RecordingPanel& Panel(const char* name) {
    return *UIPanelManager::Instance()->GetPanel(name)->gameObject().GetComponent<RecordingPanel>();
  }

  engine::Transform& Bricks() { return *GameObjectCenter::Instance()->brickParent; }
  // Returns a copy in child order. Callers can therefore break bricks while they loop over it,
  // although that takes the bricks out of the parent.
  std::vector<BrickAttr*> Field() {
    std::vector<BrickAttr*> out;
    for (engine::Transform* c : Bricks().children()) out.push_back(c->gameObject().GetComponent<BrickAttr>());
    return out;
  }
  // Stops the spawner's own steps and empties the field, for tests that drive it by hand.
  void HoldSpawner() {
    bc->SetEnabled(false);
    // The bricks laid during the boot go first, then the counts they left behind, so a test starts
    // with an empty field and zero counts.
    for (BrickAttr* b : Field()) b->BreakAndReclaim(false);
    bc->ClearStageCount();
    game.Step();
  }
  // Lays one row through the spawner and returns the bricks it added.
  std::vector<BrickAttr*> LayRow() {
    // New bricks are appended to the parent, so those past the old size are the new row. With
    // three bricks on the field and a row of two, the result is the elements 3 and 4.
    const size_t before = Bricks().children().size();
    bc->PrepareOneRowBrick();
    std::vector<BrickAttr*> all = Field();
    return {all.begin() + static_cast<long>(before), all.end()};
  }
  // Cells a row covers, as a bit mask; false when two bricks share a cell.
  static bool Cells(const std::vector<BrickAttr*>& row, int& mask) {
    mask = 0;
    for (BrickAttr* b : row) {
      // Undoes the column formula x = 12.4 - 3.55 * column. A USD brick over cells 3 and 4 sits at
      // x = -0.025, which gives 3.5, so first is 3 and the mask becomes 8 + 16 = 24. The added
      // 0.01 keeps a rounding error such as 2.9999 from falling into cell 2.
      const float a = (12.4f - b->transform().position().x) / 3.55f;
      const int first = static_cast<int>(std::floor(a + 0.01f));
      const int width = b->mType == BrickType::USD_2 ? 2 : 1;
      for (int c = first; c < first + width; ++c) {
        // A brick reaching outside cells 0 to 7 also makes the row invalid, not just two bricks on
        // one cell.
        if (c < 0 || c > 7 || (mask & (1 << c))) return false;
        mask |= 1 << c;
      }
    }
    return true;
  }
  Gunner& AddGunner(float line = -30.0f) {
    engine::GameObject& o = game->CreateGameObject("Gunner");
    Gunner& g = o.AddComponent<Gunner>();
    g.line = line;
    return g;
  }
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

  std::vector<std::string> events;
  harness::GameHarness game;
  BrickController* bc = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(Lane, RowsHoldAtLeastOneBrickNeverFillAllEightCellsAndSitOnTheColumns) {
  HoldSpawner();
  Data().SetCoins(0.0f, false);  // the richest USD weights
  struct Case {
    int rMin, rMax;
    // The upper bound counts cells, not bricks. One pick may be a USD brick covering two cells,
    // hence 2 for the first two cases; the wide ranges may cover 7 of the 8 cells, so a gap
    // remains.
    int minBricks, maxCells;
  } cases[] = {{0, 0, 1, 2}, {1, 1, 1, 2}, {0, 7, 1, 7}, {7, 7, 1, 7}};
  for (const Case& c : cases) {
    bc->rMin = c.rMin;
    bc->rMax = c.rMax;
    int usdSeen = 0;
    for (int i = 0; i < 300; ++i) {
      // Both are reset for every row. Otherwise the spawner would run out of stage rows and wait,
      // or use up its USD budget, and later rows would not be comparable.
      bc->currentStageRow = 0;
      bc->maxUsd = 100;
      std::vector<BrickAttr*> row = LayRow();
      int mask = 0;
      ASSERT_TRUE(Cells(row, mask)) << "overlap, rMax " << c.rMax;
      ASSERT_GE(static_cast<int>(row.size()), c.minBricks) << "rMin " << c.rMin;
      ASSERT_LE(__builtin_popcount(mask), c.maxCells) << "rMax " << c.rMax;
      if (c.rMax <= 1) {
        ASSERT_EQ(row.size(), 1u);  // one normal or one USD brick
      }
      for (BrickAttr* b : row) {
        EXPECT_FLOAT_EQ(b->transform().position().z, -80.0f);
        EXPECT_FALSE(b->pause);
        usdSeen += b->mType == BrickType::USD_2;
        // Clears the field again, so the rows of one case do not pile up over its 300 rounds.
        b->BreakAndReclaim(false);
      }
    }
    EXPECT_GT(usdSeen, 0) << "rMax " << c.rMax;
  }
}

TEST_F(Lane, RowsComeEvery355UnitsOfSlideAndTheSpeedFollowsTheLeadingBrick) {
  GameConfig& config = *GameConfig::Instance();
  game.RunFor(3.0);
  std::vector<float> zs;
  for (BrickAttr* b : Field()) {
    const float z = b->transform().position().z;
    // Bricks of one row share nearly the same z, so a change above 0.5 marks the next row; the
    // spacing of 3.55 is well clear of that. The oldest row is the first child and lies furthest
    // along, so the values fall.
    if (zs.empty() || std::abs(z - zs.back()) > 0.5f) zs.push_back(z);  // one entry per row
  }
  ASSERT_GE(zs.size(), 5u);
  for (size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i - 1] - zs[i], 3.55f, 0.2f) << "row " << i;

  HoldSpawner();
  bc->SetEnabled(true);
  bc->state = StageState::Wait;  // speed only, no rows
  BrickAttr* lead = bc->CreatOneBrickByIndex(BrickType::Normal_1, 0);
  ASSERT_NE(lead, nullptr);
  // A paused brick stays where place() puts it, so the leading position is constant while the
  // speed is measured.
  lead->pause = true;
  auto place = [&](float z) { lead->transform().SetPosition({12.4f, lead->transform().position().y, z}); };
  // Each case runs for one second. Far back at z -60 the speed rises by 2 per second, 5 to 7, and
  // stops at 9 when it starts from 8.5. Near the end at z -20 it falls by 1 per second, 6 to 5,
  // and does not go below 4.
  struct Case {
    float z, from, after;
  } cases[] = {{-60, 5.0f, 7.0f}, {-60, 8.5f, 9.0f}, {-20, 6.0f, 5.0f}, {-20, 4.0f, 4.0f}};
  for (const Case& c : cases) {
    place(c.z);
    config.brickSpeed = c.from;
    game.RunFor(1.0);
    EXPECT_NEAR(config.brickSpeed, c.after, 0.05f) << "z " << c.z << " from " << c.from;
  }
  lead->BreakAndReclaim(false);
  config.brickSpeed = 5.0f;
  // In 0.05 s the ramp of 2 per second would add just 0.1, so reaching the maximum shows that an
  // empty field sets the speed directly.
  game.RunFor(0.05);
  EXPECT_FLOAT_EQ(config.brickSpeed, config.brickSpeedMax) << "an empty field runs at full speed";
}

TEST_F(Lane, TheUsdBudgetLeavesHolesAndReturnsWhenTheStageRowsAreOut) {
  HoldSpawner();
  std::array<int, BrickController::kSlots> slots{};
  bc->maxUsd = 1;
  bc->PlaceRow(4, 3, slots);  // three USD picks and one normal, one USD allowed
  // The one affordable USD brick fills two slots and the normal brick one. The other two USD picks
  // become holes instead of normal bricks, so 8 - 3 = 5 slots stay empty.
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 2), 2);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 1), 1);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 0), 5);
  EXPECT_EQ(bc->maxUsd, 0);
  // The same array is passed again with the old row still in it. That no 2 is left afterwards
  // shows that PlaceRow clears the slots itself.
  bc->PlaceRow(3, 2, slots);  // no budget: only the normal brick
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 1), 1);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 2), 0);
  // One USD and one normal brick from the first row plus one normal from the second. Stage 1 is
  // counted at index 0.
  EXPECT_EQ(bc->stageBrickCount[0], 3);  // each placed brick counts once, a USD pair as one

  // Over a stage the cash bricks never exceed the level's budget.
  bc->ClearStageCount();
  Data().SetCoins(0.0f, false);
  const int budget = LevelConfig::Instance().GetMaxUsdByLevel(1);
  bc->maxUsd = budget;
  bc->currentStageRow = 0;
  bc->spawnStage = 1;
  int usd = 0;
  const int rows = LevelConfig::Instance().GetBrickRowByLevel();
  for (int i = 0; i < rows; ++i) {
    for (BrickAttr* b : LayRow()) usd += b->mType == BrickType::USD_2;
  }
  EXPECT_LE(usd, budget);
  // The last row moves spawnStage on at once, but the state turns to Wait only with the next call,
  // which lays nothing.
  EXPECT_EQ(bc->spawnStage, 2);
  bc->PrepareOneRowBrick();  // all rows out: wait, and the budget is back
  EXPECT_EQ(bc->state, StageState::Wait);
  EXPECT_EQ(bc->maxUsd, budget);
}

TEST_F(Lane, ALastRowLeftEmptyAfterItsStageWasShotDownStillClearsTheStage) {
  HoldSpawner();
  Data().SetCoins(0.0f, false);
  bc->rMin = bc->rMax = 0;  // one pick per row; a USD pick without budget leaves the row empty
  const int rows = LevelConfig::Instance().GetBrickRowByLevel();
  bool emptySeen = false;
  // The pick is random, so the last row of stage 1 is laid again until it comes out empty. Stage,
  // row, budget and counts are all set afresh, because a last row has already moved spawnStage on
  // to 2.
  for (int attempt = 0; attempt < 300 && !emptySeen; ++attempt) {
    bc->stage = bc->spawnStage = 1;
    bc->currentStageRow = rows - 1;
    bc->maxUsd = 0;
    bc->ClearStageCount();
    std::vector<BrickAttr*> row = LayRow();
    emptySeen = row.empty();
    for (BrickAttr* b : row) b->BreakAndReclaim(false);
  }
  ASSERT_TRUE(emptySeen);
  EXPECT_EQ(bc->spawnStage, 2);
  EXPECT_EQ(bc->stage, 2) << "no brick of stage 1 is left to clear it later";
  EXPECT_TRUE(LevelRecord::LevelStageHaveReward(1, 1));
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(1, 1), 1) << "taking the reward counts one play of the stage";
  // The recorded shows cover all the attempts, not just the one that came out empty.
  EXPECT_EQ(Panel("StageRewardPanel").shows.size(), 1u);
}

TEST_F(Lane, CashWeightsFollowTheBalanceAndThePlaysOfTheStage) {
  // The band edges differ. Exactly 120, 140 and 160 already belong to the higher band, while 183
  // and 184 still belong to the lower one. The two keys also part ways: 180 raises only the rush
  // key, and going above 183 only the grid key.
  struct Key {
    float coins;
    int grid, rush;
  } keys[] = {{0, 1, 1},        {119.99f, 1, 1}, {120, 2, 2},     {140, 3, 3},      {160, 4, 4},
              {180, 4, 5},      {183, 4, 5},     {183.01f, 5, 5}, {184, 5, 5},      {184.01f, 5, 6}};
  for (const Key& k : keys) {
    EXPECT_EQ(BrickConfig::GridWeightKey(k.coins), k.grid) << k.coins;
    EXPECT_EQ(BrickConfig::GoldRushWeightKey(k.coins), k.rush) << k.coins;
  }
  // Rows are base weights, columns the plays so far. The weights are 100, 70, 40, 10 and 0 percent
  // of the base, with halves rounded up: 15 gives 10.5 and so 11, and 5 gives 0.5 and so 1.
  const int expected[4][5] = {{20, 14, 8, 2, 0}, {15, 11, 6, 2, 0}, {10, 7, 4, 1, 0}, {5, 4, 2, 1, 0}};
  const int bases[4] = {20, 15, 10, 5};
  for (int r = 0; r < 4; ++r) {
    for (int t = 0; t < 5; ++t) EXPECT_EQ(BrickConfig::UsdWeight(bases[r], t), expected[r][t]) << bases[r] << " t " << t;
  }
  // At exactly 183 cash bricks still come; above it never, and four plays of a stage stop them too.
  auto usdPicks = [](float coins, int plays) {
    Data().SetCoins(coins, false);
    // The plays stay in the record after the call, so the check with four plays has to come last.
    // It uses a balance of 0, which leaves the plays as the reason for finding no cash brick.
    for (int i = 0; i < plays; ++i) LevelRecord::PlayLevelStage(3, 2);
    int n = 0;
    for (int i = 0; i < 2000; ++i) n += BrickConfig::Instance().BrickWeightByCoins(3, 2) == BrickType::USD_2;
    return n;
  };
  EXPECT_GT(usdPicks(183.0f, 0), 0);
  EXPECT_EQ(usdPicks(183.5f, 0), 0);
  EXPECT_EQ(usdPicks(0.0f, 4), 0);
  EXPECT_GT(BrickConfig::Instance().GoldRushBrick(), 0);
}

TEST_F(Lane, AHitBeyondHealthPaysOnceAndLaterHitsOnlyFlash) {
  HoldSpawner();
  for (const float multiple : {1.0f, 1.5f}) {
    GameConfig::Instance()->get_score_multiple = multiple;
    BrickAttr* b = bc->CreatOneBrickByIndex(BrickType::Normal_1, 2);
    ASSERT_NE(b, nullptr);
    // The label drops the remainder, so 1001 and 1000 both read "1K"; the hit for 1 has to be
    // checked on heath itself.
    b->SetHealth(BigInteger(1001));
    EXPECT_EQ(b->healthLabel->text, "1K");
    const BigInteger score = Data().GetSocre(), chips = Data().GetChips();
    const int cubes = Data().GetDieCubes();
    // With a count of 2 the kill leaves 1, so the stage is not cleared in the middle of the test.
    bc->stageBrickCount[0] = 2;  // one more brick of the stage is still out

    b->HitByBullet(BigInteger(1));
    EXPECT_EQ(b->heath, BigInteger(1000));
    EXPECT_EQ(b->healthLabel->text, "1K");
    ASSERT_EQ(b->transform().childCount(), 2) << "label and flash";
    EXPECT_EQ(b->transform().GetChild(1)->gameObject().name, "shadow");
    game.RunFor(0.2);
    EXPECT_EQ(b->transform().childCount(), 1) << "the flash went back to its pool";

    b->HitByBullet(BigInteger(5000));
    EXPECT_EQ(b->heath, BigInteger(0));
    EXPECT_TRUE(b->reclaim);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // The pay follows the health that was set, not the 5000 of damage. The multiple is applied in
    // whole thousandths and the rest is cut off: 1001 * 1500 / 1000 gives 1501, not 1501.5.
    const BigInteger paid = multiple == 1.0f ? BigInteger(1001) : BigInteger(1001 * 1500 / 1000);
    EXPECT_EQ(Data().GetSocre() - score, paid) << multiple;
    EXPECT_EQ(Data().GetChips() - chips, BigInteger(10));
    EXPECT_EQ(Data().GetDieCubes(), cubes + 1);
    EXPECT_EQ(bc->stageBrickCount[0], 1);

    // The brick is inactive but its object can still be reached here. A repeated hit must leave
    // score, chips and stage count alone, or one brick would pay twice.
    b->HitByBullet(BigInteger(5000));  // a second bullet of the same step
    EXPECT_EQ(Data().GetSocre() - score, paid);
    EXPECT_EQ(Data().GetChips() - chips, BigInteger(10));
    EXPECT_EQ(bc->stageBrickCount[0], 1);
    game.RunFor(0.2);
  }
  EXPECT_EQ(BrickAttr::ScoreMultipleThousandths(2.0f), BigInteger(2000));
  EXPECT_EQ(BrickAttr::ScoreMultipleThousandths(1.001f), BigInteger(1001));
}

TEST_F(Lane, AUsdBrickShowsItsBaseHealthHoldsThreeTimesItAndPaysACent) {
  HoldSpawner();
  Data().SetCoins(1.0f, false);
  BrickAttr* b = bc->CreatOneBrickByIndex(BrickType::USD_2, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject().name, "Brick_usd");
  EXPECT_NEAR(b->transform().position().x, 12.4f - 3.55f * 3.5f, 1e-4f);  // centred over two cells
  // The label shows the 100 that was set, while heath and the score to be paid hold three times as
  // much. Damage of 299 therefore leaves 1, and the next point breaks the brick.
  b->SetHealth(BigInteger(100));
  EXPECT_EQ(b->healthLabel->text, "100");
  EXPECT_EQ(b->heath, BigInteger(300));
  EXPECT_EQ(b->score, BigInteger(300));
  const BigInteger score = Data().GetSocre(), chips = Data().GetChips();
  b->HitByBullet(BigInteger(299));
  EXPECT_EQ(b->healthLabel->text, "1");
  b->HitByBullet(BigInteger(1));
  EXPECT_EQ(Data().GetSocre() - score, BigInteger(300));
  // No chips are paid for a USD brick, where a normal one pays 10.
  EXPECT_EQ(Data().GetChips(), chips);
  // The cent arrives with the first coin of the currency bar's fly-in.
  EXPECT_NEAR(Data().GetCoins(), 1.0f, 1e-5f);
  game.RunFor(2.0);
  EXPECT_NEAR(Data().GetCoins(), 1.01f, 1e-5f);
}

TEST_F(Lane, AStandInBulletDamagesTheBrickItTouches) {
  HoldSpawner();
  BrickAttr* b = bc->CreatOneBrickByIndex(BrickType::Normal_1, 4);
  ASSERT_NE(b, nullptr);
  b->pause = true;
  b->SetHealth(BigInteger(100));
  b->transform().SetPosition({b->transform().position().x, b->transform().position().y, -40.0f});
  game.Step();

  engine::GameObject& bullet = game->CreateGameObject("Bullet");
  bullet.tag = "Bullet";
  // The bullet starts 10 units in front of the brick and flies at 80 units a second, so it arrives
  // in under 0.125 s. The 0.25 s run leaves time for the bounce.
  bullet.transform().SetPosition({b->transform().position().x, 1.5f, -30.0f});
  auto& sphere = bullet.AddComponent<engine::SphereCollider>();
  sphere.radius = 0.3f;
  sphere.material = {1.0f, 0.0f};
  bullet.AddComponent<BulletAttr>().damage = 7;
  auto& rb = bullet.AddComponent<engine::Rigidbody>();
  rb.useGravity = false;
  rb.constraints = engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
  rb.SetVelocity({0, 0, -80});
  game.RunFor(0.25);
  // 100 - 7 = 93 means the touch was counted exactly once; a second count would leave 86.
  EXPECT_EQ(b->heath, BigInteger(93));
  EXPECT_GT(rb.velocity().z, 0.0f) << "the bullet bounced back";
}

TEST_F(Lane, AFailedStageIsSweptOnceAndPaysItsRewardWhenClearedLater) {
  bc->rMin = bc->rMax = 7;  // full rows: several bricks reach the line together
  // A failure counts as one play of the stage, so the first recorded play marks the step in which
  // bricks reached the line.
  ASSERT_TRUE(game.RunUntil([] { return LevelRecord::LevelStagePlayTimes(1, 1) > 0; }, 60.0));
  EXPECT_EQ(bc->state, StageState::Failed);
  // Counts and speed are reset as part of the failure itself. The bricks are gone shortly after,
  // and only then does the state return to Fighting.
  EXPECT_EQ(bc->stageBrickCount, (std::array<int, 5>{}));
  EXPECT_FLOAT_EQ(GameConfig::Instance()->brickSpeed, GameConfig::Instance()->brickSpeedMax);
  game.RunFor(0.05);
  EXPECT_EQ(Bricks().childCount(), 0);
  game.RunFor(0.2);
  EXPECT_EQ(bc->state, StageState::Fighting);
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(1, 1), 1) << "the sweep did not fail the stage again";
  EXPECT_TRUE(Has("Lv_fail_1_1"));
  EXPECT_EQ(bc->spawnStage, 1);
  EXPECT_EQ(bc->stage, 1);
  EXPECT_TRUE(Panel("StageRewardPanel").shows.empty());
  EXPECT_TRUE(Panel("LevelFailedPanel").shows.empty());

  // A brick arriving while the field is being swept counts nothing.
  bc->StageFaild(1);
  // The second call falls into the sweep begun by the first, so the plays go from 1 to 2 and not
  // to 3.
  bc->StageFaild(1);
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(1, 1), 2);
  game.RunFor(0.3);

  // Replayed and cleared: stage 1 still pays its reward, once.
  AddGunner(-60.0f);
  ASSERT_TRUE(game.RunUntil([this] { return bc->stage == 2; }, 60.0));
  EXPECT_TRUE(LevelRecord::LevelStageHaveReward(1, 1));
  ASSERT_EQ(Panel("StageRewardPanel").shows.size(), 1u);
  EXPECT_EQ(Panel("StageRewardPanel").shows[0].GetOr<int>(0, 0), 1);
  EXPECT_EQ(Panel("StageRewardPanel").shows[0].GetOr<int>(1, 0), 1);
  EXPECT_EQ(Data().GetStage(), 2);
  EXPECT_TRUE(Has("Lv_pass_1_1"));
}

TEST_F(Lane, AWholeLevelClearsFourStagesAndTheBossThenStartsOver) {
  Gunner& gunner = AddGunner();
  const int rows = LevelConfig::Instance().GetBrickRowByLevel();
  // The rows each stage lays, counted as the spawner lays them (its last row of a stage moves it on to
  // the next stage in the same step).
  std::array<int, 6> rowsOfStage{};
  // Rows laid before the counting begins are credited here. The array has six entries so that
  // stages 1 to 5 can be used as indexes directly.
  rowsOfStage[static_cast<size_t>(bc->spawnStage)] = bc->currentStageRow;
  int lastRow = bc->currentStageRow;
  auto countRows = [&] {
    // A counter one higher than before means one new row. If it has reached the full number,
    // spawnStage already names the next stage: after the last row of stage 2 it reads 3, so the
    // row is credited to 3 - 1 = 2. A counter that falls back adds nothing.
    if (bc->currentStageRow == lastRow + 1) ++rowsOfStage[static_cast<size_t>(bc->currentStageRow == rows ? bc->spawnStage - 1 : bc->spawnStage)];
    lastRow = bc->currentStageRow;
  };
  ASSERT_TRUE(game.RunUntil([&] {
    // Must run on every check, before the stage is compared, so that no change of the row counter
    // is skipped.
    countRows();
    return bc->stage == 5;
  }, 300.0));
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(LevelRecord::LevelStageHaveReward(1, s)) << s;
  EXPECT_EQ(Panel("StageRewardPanel").shows.size(), 4u);
  EXPECT_EQ(Panel("BossComingPanel").shows.size(), 1u);
  // Index 4 is stage 5, whose single brick is the boss. The spawner stays in Wait meanwhile and
  // lays no rows beside it.
  EXPECT_EQ(bc->stageBrickCount[4], 1);
  EXPECT_EQ(bc->state, StageState::Wait);
  EXPECT_EQ(Data().GetStage(), 5);
  const int fieldAtBoss = Bricks().childCount();
  EXPECT_EQ(fieldAtBoss, 1) << "only the boss";

  ASSERT_TRUE(game.RunUntil([this] { return bc->stage == 1; }, 60.0));
  EXPECT_TRUE(gunner.sawBoss);
  ASSERT_EQ(Panel("BossSuccessPanel").shows.size(), 1u);
  EXPECT_EQ(Panel("BossSuccessPanel").shows[0].GetOr<int>(0, 0), 1);
  EXPECT_EQ(Data().GetStage(), 1);
  EXPECT_EQ(bc->state, StageState::Fighting);
  EXPECT_EQ(bc->stageBrickCount, (std::array<int, 5>{}));
  // Four stages lay 4 * rows rows, so this asks for more than one destroyed brick per row on
  // average.
  EXPECT_GT(Data().GetDieCubes(), 4 * rows);
  // Each stage starts and is passed once, and lays the table's rows, however soon the one before it
  // is cleared.
  for (int s = 1; s <= 5; ++s) {
    // Exact counts are compared, because an event sent twice is as wrong as one that is missing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Lv_start_1_" + std::to_string(s)), 1) << s;
    EXPECT_EQ(std::count(events.begin(), events.end(), "Lv_pass_1_" + std::to_string(s)), 1) << s;
  }
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(rowsOfStage[static_cast<size_t>(s)], rows) << s;
  // The next level's first stage starts at once.
  game.RunFor(1.0);
  EXPECT_GT(bc->currentStageRow, 0);
  EXPECT_EQ(bc->spawnStage, 1);
}

TEST_F(Lane, TheBossDiesAtOnceButCountsGoneASecondLater) {
  HoldSpawner();
  // Puts the controller by hand where it stands after four cleared stages, so the boss can be
  // tested without playing them.
  bc->stage = 5;
  bc->spawnStage = 5;
  bc->state = StageState::Wait;
  bc->CreatOneBossBrick();
  ASSERT_EQ(Bricks().childCount(), 1);
  BrickAttr* boss = Field()[0];
  EXPECT_EQ(boss->mType, BrickType::Boss);
  EXPECT_FLOAT_EQ(boss->transform().position().x, 0.0f);
  EXPECT_EQ(boss->heath, LevelConfig::Instance().GetBossHealthByLevel(1));
  bc->CreatOneBossBrick();  // one boss at a time
  EXPECT_EQ(Bricks().childCount(), 1);

  const BigInteger score = Data().GetSocre();
  // Damage equal to the remaining health is enough to kill. The object leaves the field at once
  // and pays 20 times its health, while its stage count stays at 1.
  boss->HitByBullet(boss->heath);
  EXPECT_FALSE(boss->gameObject().activeSelf());
  EXPECT_EQ(Bricks().childCount(), 0);
  EXPECT_EQ(Data().GetSocre() - score, LevelConfig::Instance().GetBossHealthByLevel(1) * 20);
  // The two runs enclose the one-second delay: at 0.95 s the boss is still counted, at 1.05 s it
  // is not, and the stage starts over at 1.
  game.RunFor(0.95);
  EXPECT_EQ(bc->stageBrickCount[4], 1);
  EXPECT_TRUE(Panel("BossSuccessPanel").shows.empty());
  game.RunFor(0.1);
  EXPECT_EQ(bc->stageBrickCount[4], 0);
  EXPECT_EQ(bc->stage, 1);
  EXPECT_EQ(Panel("BossSuccessPanel").shows.size(), 1u);
}

TEST_F(Lane, LosingTheBossGoesBackToStageFourAndAsksOnceAsTheFirstLoss) {
  HoldSpawner();
  for (bool expectFirst : {true, false}) {
    // Set again on each pass, because a loss leaves spawnStage and the saved stage at 4.
    bc->stage = bc->spawnStage = 5;
    bc->state = StageState::Wait;
    Data().SetStage(5, false);
    bc->CreatOneBossBrick();
    bc->StageFaild(5);
    // The spawner and the saved stage go back to 4 at once, while stage stays at 5.
    EXPECT_EQ(bc->spawnStage, 4);
    EXPECT_EQ(bc->stage, 5);
    EXPECT_EQ(Data().GetStage(), 4);
    game.RunFor(0.3);
    EXPECT_EQ(Bricks().childCount(), 0) << "the boss was swept";
    EXPECT_EQ(bc->state, StageState::Fighting);
    const auto& shows = Panel("LevelFailedPanel").shows;
    ASSERT_FALSE(shows.empty());
    // The fallback is the opposite of the expected value, so a show without this argument fails
    // the check instead of passing by chance.
    EXPECT_EQ(shows.back().GetOr<bool>(0, !expectFirst), expectFirst);
    for (BrickAttr* b : Field()) b->BreakAndReclaim(false);
    bc->ClearStageCount();
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstBoss", 0), 1);
  EXPECT_TRUE(Has("Lv_fail_1"));
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(1, 5), 2);
}

TEST_F(Lane, AGameLeftDuringTheBossResumesAtStageFourWithAnEmptyField) {
  HoldSpawner();
  Data().SetStage(5, false);
  // The old controller has to be gone before the new one is added, hence the step in between. From
  // here on bc points to a destroyed object, so the rest of the test uses fresh.
  engine::Destroy(&bc->gameObject());
  game.Step();
  engine::GameObject& o = game->CreateGameObject("BrickController");
  o.AddComponent<BrickController>();
  game.Step();
  BrickController* fresh = BrickController::Instance();
  ASSERT_EQ(fresh, o.GetComponent<BrickController>());
  EXPECT_EQ(fresh->stage, 4);
  EXPECT_EQ(fresh->spawnStage, 4);
  // The saved stage is corrected as well, so the next start would also begin at stage 4 and not at
  // the boss.
  EXPECT_EQ(Data().GetStage(), 4);
  EXPECT_EQ(fresh->maxUsd, LevelConfig::Instance().GetMaxUsdByLevel(1));
  EXPECT_EQ(Bricks().childCount(), 0);
}

}  // namespace
