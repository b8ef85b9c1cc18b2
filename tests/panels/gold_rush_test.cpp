// The gold rush through the running game: opened from the HUD's button, played with taps on the
// overlay, paid through its reward panel, and the battle left exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GoldRushBrickAttr.h"
#include "battle/GoldenRushController.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "panels/GoldRushPanels.h"
#include "panels/MenuPanel.h"
#include "play/GameController.h"
#include "runtime/GameObjectCenter.h"
#include "turret/TankAttr.h"
#include "ui/UIPanelManager.h"

namespace {

// A reference to the live data: a value needed for a later comparison has to be copied out first.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }

// The tests share one path: OpenFromHud brings up the title, Start dismisses it, the run ends by
// itself, and the reward panel closes the rush when its button is pressed. The pointers are
// borrowed from the running game.
class GoldRush : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    rush = GoldenRushController::Instance();
    ASSERT_NE(rush, nullptr);
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    panel = UIPanelManager::Instance()->GetPanel<GoldRushPanel>();
    reward = UIPanelManager::Instance()->GetPanel<GoldRushRewardPanel>();
    ASSERT_TRUE(hud && panel && reward);
  }

  glm::vec2 Centre(engine::GameObject& o) {
    glm::vec3 c[4];
    o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }

  // The HUD's button made ready, then tapped as a player would.
  void OpenFromHud() {
    // The controller's countdown and the HUD's button are set separately: the field clears the
    // wait, and the event with 0 seconds makes the button ready.
    rush->leftTime = 0;
    LM::EventCenter::Get().Dispatch(GEventConst::gUpdateGoldRushTime, 0);
    ASSERT_TRUE(hud->goldRush);
    harness::Tap(game, Centre(hud->btnGoldRush->gameObject()));
    ASSERT_TRUE(rush->IsOpen());
  }

  // Dismisses the title and waits until the run is on.
  void Start() {
    harness::Tap(game, {360, 640});
    ASSERT_TRUE(game.RunUntil([&] { return rush->IsPlaying(); }, 2.0));
  }

  bool RewardShown() { return reward->gameObject().activeSelf(); }

  // Looks through the five slots in order and passes over empty ones, objects without a TankAttr
  // and tanks in another state.
  std::vector<TankAttr*> FightingTanks() {
    std::vector<TankAttr*> out;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* t = TankController::Instance()->mTanks[static_cast<size_t>(i)].get();
      if (TankAttr* a = t ? t->GetComponent<TankAttr>() : nullptr; a && a->GetTankState() == TankState::Fighting) {
        out.push_back(a);
      }
    }
    return out;
  }

  harness::GameHarness game;
  GoldenRushController* rush = nullptr;
  MenuPanel* hud = nullptr;
  GoldRushPanel* panel = nullptr;
  GoldRushRewardPanel* reward = nullptr;
};

TEST_F(GoldRush, TheBattleStandsStillDuringTheRunAndGoesOnAfter) {
  game.RunFor(6.0);  // some rows on the lane
  engine::Transform* bricks = GameObjectCenter::Instance()->brickParent.get();
  ASSERT_GT(bricks->childCount(), 0);
  const auto tanks = FightingTanks();
  ASSERT_FALSE(tanks.empty());
  std::vector<engine::Transform*> cells;
  // The cells are noted before the rush opens, because opening it moves the tanks to other
  // parents; the end of the test expects each tank back in its own cell.
  for (TankAttr* t : tanks) cells.push_back(t->transform().parent());

  OpenFromHud();
  std::vector<glm::vec3> before;
  // Taken once the rush is open, so any later movement of a row happened while the lane should
  // stand still. The positions are compared exactly.
  for (int i = 0; i < bricks->childCount(); ++i) before.push_back(bricks->GetChild(i)->position());
  const int stage = Data().GetStage();
  EXPECT_FALSE(hud->gameObject().activeSelf());
  for (size_t i = 0; i < tanks.size(); ++i) EXPECT_NE(tanks[i]->transform().parent(), cells[i]) << "on a platform";
  Start();
  // Thirty taps a quarter of a second apart keep the tanks busy for at least 7.5 seconds; the wait
  // below covers what is left of the run.
  for (int i = 0; i < 30; ++i) {
    harness::Tap(game, {360, 900});
    game.RunFor(0.25);
  }
  ASSERT_TRUE(game.RunUntil([&] { return RewardShown(); }, 6.0));
  // An ASSERT, because the loop below indexes the saved positions by the current child count.
  ASSERT_EQ(bricks->childCount(), static_cast<int>(before.size())) << "no row laid during the run";
  for (int i = 0; i < bricks->childCount(); ++i) EXPECT_EQ(bricks->GetChild(i)->position(), before[static_cast<size_t>(i)]);
  EXPECT_EQ(Data().GetStage(), stage);

  game.RunFor(0.5);  // the panel has scaled in
  harness::Tap(game, Centre(reward->transform().Find("bg/btn_get")->gameObject()));
  EXPECT_FALSE(rush->IsOpen());
  EXPECT_FALSE(GameController::Instance()->gamePause);
  EXPECT_TRUE(hud->gameObject().activeSelf());
  for (size_t i = 0; i < tanks.size(); ++i) {
    EXPECT_EQ(tanks[i]->transform().parent(), cells[i]);
    EXPECT_FALSE(tanks[i]->goldRushTime);
  }
  // A copy, so that half a second later the same row can be seen to have a larger z.
  const glm::vec3 first = bricks->GetChild(0)->position();
  game.RunFor(0.5);
  EXPECT_GT(bricks->GetChild(0)->position().z, first.z) << "the lane slides again";
}

TEST_F(GoldRush, WithoutTapsTheTanksFireSevenVolleysThenStop) {
  const auto tanks = FightingTanks();
  ASSERT_FALSE(tanks.empty());
  OpenFromHud();
  std::vector<int> start;
  // The tanks may have fired in the battle already, so only the difference counts: from 12 to 19
  // is seven volleys.
  for (TankAttr* t : tanks) start.push_back(t->volleys());
  Start();
  // Long enough for all seven volleys and for an eighth to show itself if the firing did not stop.
  game.RunFor(3.0);
  for (size_t i = 0; i < tanks.size(); ++i) EXPECT_EQ(tanks[i]->volleys() - start[i], 7) << "tank " << i;
  EXPECT_LE(rush->shootStateTime, 0.0f);
}

TEST_F(GoldRush, TheTallyIsWhatTheBricksPaidAndIsPaidOnce) {
  // Count what every destroyed gold brick pays, as the bricks report it.
  double cash = 0;
  long chips = 0;
  OpenFromHud();
  // The handler already in place is kept and called from the new one, so the game's own tally goes
  // on while the test counts beside it.
  auto tally = rush->onReward;
  rush->onReward = [&](bool isCoin, float amount) {
    if (isCoin) cash += amount; else chips += static_cast<long>(amount);
    tally(isCoin, amount);
  };
  Start();
  // Taps until the reward appears. The limit on game time ends the loop if it never does, and the
  // ASSERT after it then fails.
  while (!RewardShown() && game->time().runTime < 200) {
    harness::Tap(game, {360, 900});
    game.RunFor(0.15);
  }
  ASSERT_TRUE(RewardShown());
  // Without this, a run that paid nothing would pass the comparisons below as zero against zero.
  EXPECT_GT(cash + chips, 0) << "the tanks broke some gold bricks";
  EXPECT_NEAR(panel->coins, cash, 1e-4);
  EXPECT_EQ(panel->chips, engine::BigInteger(chips));
  EXPECT_NEAR(reward->mGetCoin, cash, 1e-4);

  const float coinsBefore = Data().GetCoins();
  const engine::BigInteger chipsBefore = Data().GetChips();
  engine::GameObject& get = reward->transform().Find("bg/btn_get")->gameObject();
  // Worked out before the first tap, so both taps land on the same spot even though the panel
  // starts to leave after the first.
  const glm::vec2 at = Centre(get);
  harness::Tap(game, at);
  harness::Tap(game, at);  // the panel is on its way out: nothing more
  // Calls the handler directly, past the input system. Of the three attempts only the first may
  // pay.
  reward->OnClickGet();
  game.RunFor(1.0);
  // The balance may have held money before, so the gain is checked, with a small tolerance for
  // rounding in the float.
  EXPECT_NEAR(Data().GetCoins() - coinsBefore, cash, 1e-3);
  EXPECT_EQ(Data().GetChips() - chipsBefore, engine::BigInteger(chips));
}

// A player who keeps tapping plays the whole ten seconds; the end line cuts a run short only for a
// brick that slid there along the floor, not for one a bullet knocked through the air.
TEST_F(GoldRush, ATappedRunLastsItsTenSecondsAndOnlyASlidBrickEndsOneEarly) {
  OpenFromHud();
  Start();
  while (!RewardShown() && game->time().runTime < 200) {
    harness::Tap(game, {360, 900});
    game.RunFor(0.15);
  }
  ASSERT_TRUE(RewardShown());
  EXPECT_EQ(panel->gameTime, 0.0f);
  reward->OnClickGet();
  game.RunFor(1.0);

  OpenFromHud();
  Start();
  game.RunFor(1.0);
  engine::Transform* line = GameObjectCenter::Instance()->goldRushRoot->Find("EndLine");
  engine::Transform* bricks = GameObjectCenter::Instance()->goldRushBrickParent.get();
  ASSERT_TRUE(line && bricks->childCount() > 0);
  GoldRushBrickAttr* brick = nullptr;
  for (int i = 0; i < bricks->childCount() && !brick; ++i) {
    if (bricks->GetChild(i)->gameObject().activeSelf()) brick = bricks->GetChild(i)->gameObject().GetComponent<GoldRushBrickAttr>();
  }
  ASSERT_NE(brick, nullptr);
  const glm::vec3 away = brick->transform().position();
  auto throughTheLine = [&](bool slid) {
    engine::Tweens::Kill(brick->transform());
    brick->move = slid;
    brick->transform().SetPosition(line->position());
    game.Step(3);
    brick->transform().SetPosition(away);
    game.Step(3);
  };
  throughTheLine(false);
  game.RunFor(1.0);
  EXPECT_FALSE(RewardShown()) << "a brick in the air";
  throughTheLine(true);
  ASSERT_TRUE(game.RunUntil([&] { return RewardShown(); }, 1.0));
  EXPECT_GT(panel->gameTime, 5.0f);
}

TEST_F(GoldRush, TheCooldownFollowsTheRunsPlayed) {
  EXPECT_EQ(Data().GoldRushTimes(), 0);
  EXPECT_LE(rush->leftTime, 120);
  // The wait set after the first, second and third run. OpenFromHud clears it each time, so the
  // test does not sit through 180 or 300 seconds.
  for (int expected : {180, 300, 300}) {
    OpenFromHud();
    Start();
    // No taps are needed here: the run comes to its end without them.
    ASSERT_TRUE(game.RunUntil([&] { return RewardShown(); }, 15.0));
    reward->OnClickGet();
    // Checked right after the click, before the countdown can take a second off.
    EXPECT_EQ(rush->leftTime, expected);
    EXPECT_FALSE(hud->goldRush) << "waiting again";
    game.RunFor(1.0);  // the reward panel leaves
  }
  EXPECT_EQ(Data().GoldRushTimes(), 3);
  // The same event that made the button ready in OpenFromHud; after three runs it no longer does.
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateGoldRushTime, 0);
  EXPECT_FALSE(hud->goldRush) << "three runs are the most a player gets";
}

// The stage draws in place of the lane, with the title, then the run, then the reward. With
// BB_PANEL_SHOTS set to a folder it writes a PNG of each for a person to look at (in BB_PANEL_LANG,
// English by default).
TEST_F(GoldRush, TheStageAndItsPanelsDraw) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  harness::PanelShots shots(screen);
  auto shot = [&](const char* name) { shots.Save(name); };
  game.RunFor(1.0);
  // The lane's colour at a point the stage will cover; the same point must look different once the
  // rush is open.
  const auto lane = screen.Pixel(360, 400);
  OpenFromHud();
  game.RunFor(0.5);
  EXPECT_NE(screen.Pixel(360, 400), lane);
  shot("GoldRushTitle");
  Start();
  // At least 3.2 seconds of tapping, so that the picture shows the run under way.
  for (int i = 0; i < 16; ++i) {
    harness::Tap(game, {360, 900});
    game.RunFor(0.2);
  }
  shot("GoldRushRun");
  ASSERT_TRUE(game.RunUntil([&] { return RewardShown(); }, 12.0));
  game.RunFor(0.5);
  shot("GoldRushRewardPanel");
}

}  // namespace
