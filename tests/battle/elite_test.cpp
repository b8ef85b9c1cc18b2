// The elite bricks in the running game: the queue across a quit and a restart, one elite at a time,
// the boss sending it back and bringing the same one back after, bullets passing through it, the
// bottom line ignoring it, and its prize paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "battle/EliteBrickAttr.h"
#include "data/LevelRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/TempDir.h"
#include "panels/BossPanels.h"
#include "panels/ElitePanels.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "tables/EliteConfig.h"
#include "turret/BulletAttr.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

// Returned by reference, so each call reads the player's current record, not a snapshot taken
// earlier in the test.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }
// The instance is dereferenced unchecked, so the tests call this only after Boot has succeeded.
BrickController& Bricks() { return *BrickController::Instance(); }

// The elites on the field (active under the elite parent).
std::vector<EliteBrickAttr*> FieldElites() {
  // The list is rebuilt from the scene on each call, so callers ask again after a step instead of
  // keeping an old result.
  std::vector<EliteBrickAttr*> out;
  for (engine::Transform* child : GameObjectCenter::Instance()->spBrickParent->children()) {
    auto* elite = child->gameObject().GetComponent<EliteBrickAttr>();
    // The parent may hold children without the component, and a dead or recalled elite counts as
    // gone once its object is inactive.
    if (elite && child->gameObject().activeSelf()) out.push_back(elite);
  }
  return out;
}

// False covers both cases: a panel the manager does not return, and one that exists but is hidden.
bool PanelShown(const char* name) {
  UIPanelBase* panel = UIPanelManager::Instance()->GetPanel(name);
  return panel && panel->gameObject().activeSelf();
}

// Corners 0 and 2 are diagonal opposites, so their mean is the middle of the rectangle. The tests
// pass it straight to Tap as a screen point. The path must name an existing child with a
// RectTransform, since neither lookup is checked.
glm::vec2 Centre(engine::Component& panel, std::string_view path) {
  engine::Transform* t = panel.transform().Find(path);
  glm::vec3 corners[4];
  t->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  return glm::vec2((corners[0] + corners[2]) * 0.5f);
}

// Each test gets its own fixture and so its own booted game. The tests push elites by merge level
// and strike them directly with HitByBullet, which makes the health left exactly predictable.
class Elites : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();  // only the test's own hits reach the elite
    // A level without an elite gives -1, so these two checks prove that the table has rows for the
    // merge levels the tests rely on.
    ASSERT_GE(EliteConfig::GetIndexByLevel(5), 0);
    ASSERT_GE(EliteConfig::GetIndexByLevel(8), 0);
  }
  // Queues the elite of a merge level and waits until it shuttles.
  EliteBrickAttr* Bring(int mergeLevel) {
    Bricks().PushEliteOfMergeLevel(mergeLevel);
    // Being on the field is not enough: the wait also needs `fight`, so that callers get an elite
    // that is already shuttling. Four seconds leave room for the warning panel, and a timeout
    // gives null, which each caller asserts against.
    const bool out = game.RunUntil([] { return !FieldElites().empty() && FieldElites().front()->fight; }, 4.0);
    return out ? FieldElites().front() : nullptr;
  }
  // Stage 4's last brick goes: the boss comes.
  void StartBoss() {
    BrickController& bc = Bricks();
    bc.stage = 4;
    bc.spawnStage = 5;
    // Counts are stored from stage 1, so the single 1 in fourth place is stage 4's last brick. The
    // reduce call below takes it to 0, and the stage moves from 4 to 5.
    bc.stageBrickCount = {0, 0, 0, 1, 0};
    bc.StageBrickReduce(4);
    ASSERT_EQ(bc.stage, 5);
  }
  harness::GameHarness game;
};

TEST_F(Elites, OneAtATimeShuttlingAtItsDepthAndTheNextFollowsUnannounced) {
  // The argument is the merge level, not the row's index: the table test further down fetches the
  // row with index 3 and level 11 by asking for 11.
  const EliteModel cash = EliteConfig::GetModelByIndex(5);
  ASSERT_EQ(cash.GetType(), BrickType::Elite_1);
  Bricks().PushEliteOfMergeLevel(5);
  EXPECT_TRUE(PanelShown("EliteComingPanel")) << "a new elite is announced";
  EXPECT_TRUE(FieldElites().empty()) << "it arrives when the warning closes";
  // Pushed while the first elite still waits behind its warning, so this one has to stay in the
  // queue until the first is dead.
  Bricks().PushEliteOfMergeLevel(8);
  ASSERT_TRUE(game.RunUntil([] { return !FieldElites().empty(); }, 4.0));
  EliteBrickAttr* first = FieldElites().front();
  EXPECT_EQ(first->mType, BrickType::Elite_1);
  EXPECT_EQ(first->heath, engine::BigInteger::Parse(cash.health));
  EXPECT_EQ(first->healthLabel->text, GameTools::StringFormatShort(engine::BigInteger::Parse(cash.health), 0));
  EXPECT_EQ(first->rewardLabel->text, "$0.5");

  float minX = 0, maxX = 0;
  // One full crossing is 23 units, about 3.8 seconds at 6 units a second. Even the longest way to
  // touch both ends, 46 units, takes about 7.7 seconds and fits into the 600 steps.
  for (int i = 0; i < 600; ++i) {  // ten seconds: more than a crossing each way at 6 units a second
    game.Step();
    // Checked on every step, because the queued second elite must not slip in beside the first at
    // any moment.
    ASSERT_EQ(FieldElites().size(), 1u);
    const glm::vec3 p = first->transform().position();
    EXPECT_FLOAT_EQ(p.z, -28.0f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, -11.5f, 0.01f);
  EXPECT_NEAR(maxX, 11.5f, 0.01f);

  // Twice the full health in one blow. The elite leaves the field within this call, while its
  // successor needs at least one more step to appear.
  first->HitByBullet(engine::BigInteger::Parse(cash.health) * 2);
  EXPECT_TRUE(FieldElites().empty());
  ASSERT_TRUE(game.RunUntil([] { return !FieldElites().empty(); }, 1.0)) << "the queued elite follows at once";
  EXPECT_EQ(FieldElites().front()->mType, BrickType::Elite_2);
  EXPECT_FALSE(PanelShown("EliteComingPanel")) << "a queued elite follows without its warning";
  // The elite on the field keeps its entry at the front of the list. One entry of level 8
  // therefore means the dead one's entry was removed and the new one's was not.
  ASSERT_EQ(Bricks().eliteList.size(), 1u);
  EXPECT_EQ(Bricks().eliteList.front().level, 8);
}

TEST_F(Elites, BulletsPassThroughCountingOneHitAndTheLineIgnoresIt) {
  EliteBrickAttr* elite = Bring(5);
  ASSERT_NE(elite, nullptr);
  const engine::BigInteger health = elite->heath;
  elite->fight = false;  // hold it still in the bullet's path
  elite->transform().SetPosition({0.0f, 2.43f, -28.0f});

  engine::GameObject* bullet = Factory()->GetBulletByLevel(1, true);
  ASSERT_NE(bullet, nullptr);
  bullet->SetActive(true);
  bullet->transform().SetParent(GameObjectCenter::Instance()->bulletParent.get(), false);
  // The position is set after the parent, so that attaching the bullet cannot shift its starting
  // point.
  bullet->transform().SetPosition({0.0f, 0.6f, -20.0f});
  bullet->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, -80.0f});
  bullet->GetComponent<BulletAttr>()->Init(engine::BigInteger(7), false);
  // At 80 units a second the bullet covers 20 units in this time, from z -20 to about -40. That
  // takes it through the elite at -28 and beyond the -34 checked below.
  game.RunFor(0.25);
  EXPECT_EQ(elite->heath, health - 7) << "one hit on entry, none while inside";
  // Damage reaches the queue entry as well as the brick, which is what lets an elite come back
  // hurt after a boss or a restart.
  EXPECT_EQ(Bricks().eliteList.front().health, (health - 7).ToString());
  EXPECT_LT(bullet->transform().position().z, -34.0f) << "the bullet flew on through it";

  // Pushed onto the bottom line, it fails nothing.
  const int level = Data().GetLevel(), stage = Bricks().stage;
  // Read before the push, so the comparison below shows whether another play of this stage was
  // recorded.
  const int played = LevelRecord::LevelStagePlayTimes(level, stage);
  // `fight` is still off, so the elite stays on the line for the whole wait instead of shuttling
  // away.
  elite->transform().SetPosition({0.0f, 2.43f, -4.5f});
  game.RunFor(0.3);
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(level, stage), played);
  EXPECT_NE(Bricks().state, StageState::Failed);
  EXPECT_EQ(FieldElites().size(), 1u);
}

TEST_F(Elites, TheBossSendsItBackAndTheSameOneReturnsAfterItsPanel) {
  EliteBrickAttr* elite = Bring(5);
  ASSERT_NE(elite, nullptr);
  // Worked out before the hit changes `heath`, with the same integer division as the hit itself. A
  // health of 329 would lose 131 and keep 198.
  const engine::BigInteger left = elite->heath - elite->heath * 4 / 10;
  elite->HitByBullet(elite->heath * 4 / 10);
  StartBoss();
  game.RunFor(0.1);
  EXPECT_TRUE(FieldElites().empty()) << "no elite while the boss fights";
  ASSERT_EQ(Bricks().eliteList.size(), 1u);
  EXPECT_EQ(Bricks().eliteList.front().health, left.ToString());

  Bricks().PushEliteOfMergeLevel(8);
  game.RunFor(3.0);
  EXPECT_TRUE(FieldElites().empty()) << "one pushed during the boss waits";
  EXPECT_EQ(Bricks().eliteList.size(), 2u);

  // The boss dies; its panel's button brings the waiting elite back, hurt as it left.
  BrickAttr* boss = nullptr;
  // The boss hangs under the ordinary brick parent, not the elite parent, so FieldElites never
  // counts it and it has to be searched for here.
  for (engine::Transform* child : GameObjectCenter::Instance()->brickParent->children()) {
    auto* b = child->gameObject().GetComponent<BrickAttr>();
    if (b && b->mType == BrickType::Boss && child->gameObject().activeSelf()) boss = b;
  }
  ASSERT_NE(boss, nullptr);
  boss->HitByBullet(boss->heath);
  ASSERT_TRUE(game.RunUntil([] { return PanelShown("BossSuccessPanel"); }, 2.0));
  game.RunFor(0.5);
  auto* success = UIPanelManager::Instance()->GetPanel<BossSuccessPanel>();
  harness::Tap(game, Centre(*success, "bg/btn_get"));
  ASSERT_TRUE(game.RunUntil([] { return !FieldElites().empty(); }, 1.0));
  // Two entries are waiting by now, yet just one elite may return, and it must be the one that was
  // there first.
  EXPECT_EQ(FieldElites().size(), 1u);
  EXPECT_EQ(FieldElites().front()->mType, BrickType::Elite_1);
  EXPECT_EQ(FieldElites().front()->heath, left);
}

TEST_F(Elites, ItsRewardIsPaidOnceEvenWhenThePanelIsTappedTwice) {
  const EliteModel chips = EliteConfig::GetModelByIndex(8);
  EliteBrickAttr* elite = Bring(8);
  ASSERT_NE(elite, nullptr);
  const engine::BigInteger before = Data().GetChips();
  // The counter is compared as a difference, with 0 standing in when nothing has been saved yet.
  const int died = engine::SaveStore::GetInt("Elite_Die", 0);
  elite->HitByBullet(elite->heath);
  // The extra 1 keeps this blow above zero even when the first has left no health. A death handled
  // twice would show in the chips or in the counter below.
  elite->HitByBullet(elite->heath + 1);  // a second bullet in the same step
  ASSERT_TRUE(PanelShown("EliteRewardPanel"));
  game.RunFor(0.5);
  auto* panel = UIPanelManager::Instance()->GetPanel<EliteRewardPanel>();
  harness::Tap(game, Centre(*panel, "bg/btn_ok"));
  // The second tap goes to the same button right after the first, so a reward tied to each tap
  // would be paid twice.
  harness::Tap(game, Centre(*panel, "bg/btn_ok"));
  game.RunFor(4.0);  // the chips land in the bar
  EXPECT_FALSE(PanelShown("EliteRewardPanel"));
  EXPECT_EQ(Data().GetChips() - before, engine::BigInteger(static_cast<long>(chips.tokens)));
  EXPECT_EQ(engine::SaveStore::GetInt("Elite_Die", 0), died + 1);
  EXPECT_TRUE(Bricks().eliteList.empty());
}

// With BB_PANEL_SHOTS set to a folder, it also writes a PNG of each elite mid-field to look at.
TEST_F(Elites, EachKindIsDrawnMidField) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  for (int mergeLevel : {5, 8}) {
    EliteBrickAttr* elite = Bring(mergeLevel);
    ASSERT_NE(elite, nullptr);
    elite->fight = false;
    elite->transform().SetPosition({5.0f, 2.43f, -28.0f});
    game.Step(2);
    // The same screen pixel is read with the elite on it and again with the elite moved to x -5. A
    // change of colour proves that the elite was drawn there.
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint({5.0f, 1.2f, -28.0f});
    const auto shown = screen.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    elite->transform().SetPosition({-5.0f, 2.43f, -28.0f});
    game.Step(2);
    EXPECT_NE(screen.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), shown) << mergeLevel;
    if (dir) {
      elite->transform().SetPosition({5.0f, 2.43f, -28.0f});
      game.Step(2);
      screen.display().SavePng((std::filesystem::path(dir) / ("Elite_" + std::to_string(mergeLevel) + ".png")).string());
    }
    // The elite is killed and its reward panel hidden before the next round, because Bring takes
    // the first elite on the field and the panel could cover the sampled pixel.
    elite->HitByBullet(elite->heath);
    UIPanelManager::Instance()->HideUI("EliteRewardPanel");
    game.RunFor(0.5);
  }
}

// The two games live in separate scopes, so the first is destroyed before the second boots. Only
// the folder on disk and the expected health pass from one to the other.
TEST(EliteQueue, SurvivesAQuitAndARestartWithTheHealthLeft) {
  harness::TempDir folder("bb-elites");
  const std::string dir = folder.path.string();
  engine::BigInteger left;
  {
    harness::GameHarness game;
    // Set before Boot, so that the game already uses the test's own folder when it loads.
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    Bricks().PushEliteOfMergeLevel(5);
    Bricks().PushEliteOfMergeLevel(8);
    ASSERT_TRUE(game.RunUntil([] { return !FieldElites().empty(); }, 4.0));
    EliteBrickAttr* elite = FieldElites().front();
    elite->HitByBullet(elite->heath * 6 / 10);  // 40 % left
    // Read back from the brick after the hit, so the rounding of the division is already included.
    left = elite->heath;
    game->ReportQuit();
  }
  {
    harness::GameHarness game;
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    ASSERT_TRUE(game.RunUntil([] { return !FieldElites().empty(); }, 2.0));
    EXPECT_FALSE(PanelShown("EliteComingPanel")) << "a saved elite comes back without its warning";
    EXPECT_EQ(FieldElites().front()->heath, left);
    EXPECT_EQ(FieldElites().front()->mType, BrickType::Elite_1);
    EXPECT_EQ(Bricks().eliteList.size(), 2u);

    // A save no game could have written is mended entry by entry.
    engine::LogCapture log;
    engine::SaveStore::SetList<EliteModel>(BrickController::kEliteKey,
                                           {EliteModel{1, 5, 0.5f, 0, "abc"}, EliteModel{2, 8, 0, 6000, "120"}});
    // Loading replaces the queue instead of adding to it: two elites were listed before, and only
    // the readable entry remains. "abc" is no number and is dropped, while "120" is kept.
    Bricks().LoadElite();
    ASSERT_EQ(Bricks().eliteList.size(), 1u);
    EXPECT_EQ(Bricks().eliteList.front().health, "120");
    EXPECT_TRUE(log.Contains("Elite_List"));
  }
}

TEST(EliteTable, BadRowsAreLeftOutAndAMissingLevelHasNoElite) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  // A copy, because Load overwrites the static list in place.
  const std::vector<EliteModel> shipped = EliteConfig::eliteList;
  engine::LogCapture log;
  // Row 1 is good, row 2 is dropped for its negative health, and row 3 stays with its 7000.5
  // tokens cut to 7000. That leaves two rows.
  EliteConfig::Load("index,level,coins,tokens,health\n1,5,0.5,0,329\n2,8,0,6000,-4\n3,11,0,7000.5,900\n",
                    "EliteTest.csv");
  ASSERT_EQ(EliteConfig::eliteList.size(), 2u);
  EXPECT_EQ(EliteConfig::GetIndexByLevel(8), -1) << "no fight without health";
  EXPECT_EQ(EliteConfig::GetModelByIndex(11).tokens, 7000.0f) << "chips are paid whole";
  EXPECT_EQ(EliteConfig::GetIndexByLevel(6), -1);
  EXPECT_TRUE(log.Contains("EliteTest.csv"));
  // The table is static and outlives this game, so the shipped rows are put back for tests that
  // run later in the same process.
  EliteConfig::eliteList = shipped;
}

}  // namespace
