// The brick challenge through the running game: the bar from the broken bricks, a reached milestone
// paid once when the first coin lands, the daily limit and the end of the ladder.
#include <gtest/gtest.h>

#include <string>

#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "panels/CombatPanel.h"
#include "panels/MenuPanel.h"
#include "play/Managers.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

using harness::Centre;

class Combat : public ::testing::Test {
 public:
  void SetUp() override {
    TimeUtil::SetClockOffset(0);
    ASSERT_TRUE(game.Boot());
    game.HoldFire();  // no brick breaks behind the test's back
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    panel = UIPanelManager::Instance()->GetPanel<CombatPanel>();
    ASSERT_TRUE(hud && panel);
    ASSERT_FALSE(GameConfig::Values().combat_list.empty());
    first = GameConfig::Values().combat_list[0];
  }
  void TearDown() override { TimeUtil::SetClockOffset(0); }

  void OpenFromHud() {
    hud->ChangeCombatButtonState();
    ASSERT_TRUE(hud->btnCombat->gameObject().activeInHierarchy());
    harness::Tap(game, Centre(hud->btnCombat->gameObject()));
    game.RunFor(0.6);
    ASSERT_TRUE(panel->gameObject().activeSelf());
  }
  void Collect() {
    harness::Tap(game, Centre(panel->button->gameObject()));
    game.Step();
  }
  void NextDay() {
    const int64_t until = TimeUtil::GetToday0() + 86400 + 5 - TimeUtil::GetTimeStamp();
    TimeUtil::SetClockOffset(TimeUtil::ClockOffset() + until);
    game.RunFor(1.5);
  }
  float BarWidth() { return panel->pross->sizeDelta().x; }
  bool Closed() {
    return panel->coin_text->text == "?" && panel->reward_tips->activeSelf() && !panel->button->gameObject().activeSelf() &&
           panel->pross_text_bg->text == "?\?/?\?" && BarWidth() == 0.0f;
  }

  harness::GameHarness game;
  MenuPanel* hud = nullptr;
  CombatPanel* panel = nullptr;
  ::Combat first;
};

// More bricks than the milestone asks: a full bar, the milestone's count on both texts and a button
// that can be pressed; the cash arrives with the first coin, even with the panel closed at once, and
// a second press pays nothing.
TEST_F(Combat, ReachedMilestonePaysOnceOnLanding) {
  Data().SetDieCubes(first.number + 20, false);
  hud->ChangeCombatButtonState();
  EXPECT_TRUE(hud->combatRedPoint->activeSelf());
  OpenFromHud();
  const std::string full = std::to_string(first.number) + "/" + std::to_string(first.number);
  EXPECT_EQ(panel->pross_text->text, full);
  EXPECT_EQ(panel->pross_text_bg->text, full);
  EXPECT_FLOAT_EQ(BarWidth(), 592.0f);
  EXPECT_FLOAT_EQ(panel->pross->sizeDelta().y, 29.0f);
  EXPECT_TRUE(panel->button->interactable);

  const float before = Data().GetCoins();
  Collect();
  panel->OnClickBack();  // closed before the coins land
  panel->OnClickCollect();
  EXPECT_FLOAT_EQ(Data().GetCoins(), before);
  game.RunFor(3.0);
  EXPECT_GT(Data().GetCoins(), before);
  const float paid = Data().GetCoins();
  EXPECT_EQ(Data().GetCombatTotalTimes(), 1);
  EXPECT_EQ(Data().GetCombatTimes(), 1);
  EXPECT_EQ(Data().GetDieCubes(), 0);
  EXPECT_FALSE(hud->combatRedPoint->activeSelf());
  panel->OnClickCollect();
  game.RunFor(3.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), paid);
}

// Half-way: half a bar, the count so far, a button that cannot be pressed yet.
TEST_F(Combat, ProgressBelowTheMilestone) {
  Data().SetDieCubes(first.number / 2, false);
  OpenFromHud();
  EXPECT_NEAR(BarWidth(), 592.0f * static_cast<float>(first.number / 2) / static_cast<float>(first.number), 0.01f);
  EXPECT_EQ(panel->pross_text_bg->text, std::to_string(first.number / 2) + "/" + std::to_string(first.number));
  EXPECT_FALSE(panel->button->interactable);
  Collect();
  game.RunFor(2.0);
  EXPECT_EQ(Data().GetCombatTotalTimes(), 0);
}

// Today's allowance used up: closed until the next day, which offers the current milestone again.
TEST_F(Combat, DailyLimitClosesUntilTheNextDay) {
  harness::Offscreen screen(game);
  harness::PanelShots shots(screen);
  const int limit = GameConfig::Values().get_combat_times;
  Data().SetCombatTimes(limit, false);
  Data().SetCombatTotalTimes(limit, false);
  Data().SetDieCubes(5, false);
  hud->ChangeCombatButtonState();
  EXPECT_FALSE(hud->combatRedPoint->activeSelf());
  ShowPanel("CombatPanel");
  game.RunFor(0.6);
  EXPECT_TRUE(Closed());
  shots.Save("combat_closed");
  panel->OnClickBack();
  game.RunFor(0.6);

  NextDay();
  EXPECT_EQ(Data().GetCombatTimes(), 0);
  OpenFromHud();
  EXPECT_FALSE(Closed());
  const int number = GameConfig::Values().combat_list[static_cast<size_t>(limit)].number;
  EXPECT_EQ(panel->pross_text_bg->text, "5/" + std::to_string(number));
  game.RunFor(0.5);
  shots.Save("combat_progress");
}

// Past the last milestone the challenge stays closed, day after day.
TEST_F(Combat, AfterTheLastMilestoneClosedForGood) {
  const int all = static_cast<int>(GameConfig::Values().combat_list.size());
  Data().SetCombatTotalTimes(all, false);
  Data().SetDieCubes(100000, false);
  ShowPanel("CombatPanel");
  game.RunFor(0.6);
  EXPECT_TRUE(Closed());
  panel->OnClickCollect();
  EXPECT_EQ(Data().GetCombatTotalTimes(), all);
  NextDay();
  EXPECT_FALSE(Data().GetCombatShow());
  panel->Refresh();
  EXPECT_TRUE(Closed());
}

}  // namespace
