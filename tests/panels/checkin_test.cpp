// The daily check-in through the running game: opened from the HUD, today's reward paid once when the
// first item lands, and the fourteen-day calendar moved on by the real day rollover.
#include <gtest/gtest.h>

#include <string>

#include "config/CheckInConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "panels/CheckInPanel.h"
#include "panels/MenuPanel.h"
#include "panels/StageRewardPanel.h"
#include "play/Managers.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
PlayerInfo& Info() { return PlayerManager::Instance().mPlayerInfo; }

using harness::Centre;

class CheckIn : public ::testing::Test {
 public:
  void SetUp() override {
    TimeUtil::SetClockOffset(0);
    ASSERT_TRUE(game.Boot());
    game.HoldFire();  // broken bricks would pay chips of their own
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    panel = UIPanelManager::Instance()->GetPanel<CheckInPanel>();
    ASSERT_TRUE(hud && panel);
  }
  void TearDown() override { TimeUtil::SetClockOffset(0); }

  void Open() {
    harness::Tap(game, Centre(hud->btnCheckin->gameObject()));
    game.RunFor(0.6);
    ASSERT_TRUE(panel->gameObject().activeSelf());
  }
  void Back() {
    harness::Tap(game, Centre(panel->transform().Find("bg/Back")->gameObject()));
    game.RunFor(0.6);
  }
  // Past the next midnight (and `days` - 1 more), then long enough for the once-a-second check.
  void NextDay(int days = 1) {
    const int64_t until = TimeUtil::GetToday0() + 86400 * int64_t{days} + 5 - TimeUtil::GetTimeStamp();
    TimeUtil::SetClockOffset(TimeUtil::ClockOffset() + until);
    game.RunFor(1.5);
  }
  bool ClaimShown() { return panel->cliaim->gameObject().activeSelf(); }
  bool Ticked(int n) { return panel->items[static_cast<size_t>(n - 1)]->ch->activeSelf(); }
  bool Today(int n) { return panel->items[static_cast<size_t>(n - 1)]->todayFrame->activeSelf(); }
  std::string DayLabel(int n) { return panel->items[static_cast<size_t>(n - 1)]->dayText->text; }

  harness::GameHarness game;
  MenuPanel* hud = nullptr;
  CheckInPanel* panel = nullptr;
};

// A new player sees days 1–7, nothing ticked, day 1 framed; claiming ticks it and swaps the button
// for the note at once, pays when the first coin lands, and a second claim (tap or call) pays nothing.
TEST_F(CheckIn, FirstClaimPaysOnceWhenTheFirstCoinLands) {
  ASSERT_EQ(Info().GetCheckIn(), 1);
  EXPECT_TRUE(hud->checkinRedPoint->activeSelf());
  Open();
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(DayLabel(n), "Day " + std::to_string(n));
    EXPECT_FALSE(Ticked(n)) << n;
    EXPECT_EQ(Today(n), n == 1) << n;
  }
  EXPECT_TRUE(ClaimShown());
  EXPECT_FALSE(panel->tomorrow->activeSelf());

  const CheckModel* row = CheckInConfig::Instance().GetCheck(1);
  ASSERT_TRUE(row && row->type == 1);
  const float before = Data().GetCoins();
  const glm::vec2 claim = Centre(panel->cliaim->gameObject());
  harness::Tap(game, claim);
  game.Step();
  EXPECT_TRUE(Ticked(1));
  EXPECT_FALSE(ClaimShown());
  EXPECT_TRUE(panel->tomorrow->activeSelf());
  EXPECT_FLOAT_EQ(Data().GetCoins(), before) << "paid before the coins landed";
  panel->OnClickClaim();  // a second tap while the coins fly
  harness::Tap(game, claim);
  game.RunFor(3.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), before + static_cast<float>(row->amount));
  EXPECT_FALSE(panel->is_checkin);
  panel->OnClickClaim();
  game.RunFor(3.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), before + static_cast<float>(row->amount)) << "claimed twice the same day";

  Back();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(hud->checkinRedPoint->activeSelf());
}

// The calendar through the real rollover: a claimed day moves on (7 → 8 starts the second week, 14
// goes back to 8), several missed days count as one, and an unclaimed day waits.
TEST_F(CheckIn, RolloverMovesTheCalendarOnlyAfterAClaim) {
  struct Case {
    int day;
    bool claimed;
    int days;  // midnights passed
    int next;
  } cases[] = {{7, true, 1, 8}, {14, true, 1, 8}, {3, true, 4, 4}, {3, false, 1, 3}, {9, false, 3, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + (c.claimed ? " claimed" : " unclaimed"));
    Info().SetCheckIn(c.day);
    Info().SetIsChecked(c.claimed);
    NextDay(c.days);
    ASSERT_EQ(Info().GetCheckIn(), c.next);
    EXPECT_FALSE(Info().GetIsChecked());
    EXPECT_TRUE(hud->checkinRedPoint->activeSelf());
    Open();
    const bool second = c.next > 7;
    const int todayAt = second ? c.next - 7 : c.next;
    for (int n = 1; n <= 7; ++n) {
      EXPECT_EQ(DayLabel(n), "Day " + std::to_string(second ? n + 7 : n)) << n;
      EXPECT_EQ(Ticked(n), n < todayAt) << n;
      EXPECT_EQ(Today(n), n == todayAt) << n;
    }
    EXPECT_TRUE(ClaimShown());
    Back();
  }
}

// Chips days pay whole chips; the seventh tile is the board's wide one.
TEST_F(CheckIn, SecondWeekChipsDayPaysChipsAndDrawsForALook) {
  harness::Offscreen screen(game);
  harness::PanelShots shots(screen);
  Info().SetCheckIn(9);
  Open();
  const CheckModel* row = CheckInConfig::Instance().GetCheck(9);
  ASSERT_TRUE(row && row->type != 1);
  const auto before = Data().GetChips();
  game.RunFor(0.5);
  shots.Save("checkin_open");
  harness::Tap(game, Centre(panel->cliaim->gameObject()));
  game.RunFor(3.0);
  EXPECT_EQ((Data().GetChips() - before).ToString(), std::to_string(static_cast<int64_t>(row->amount)));
  EXPECT_TRUE(Ticked(1) && Ticked(2));
  shots.Save("checkin_claimed");
}

// Closing the reward of stage 6-2 opens the check-in only for a player who never claimed day 1.
TEST_F(CheckIn, StageSixTwoRewardOpensTheFirstCheckIn) {
  struct Case {
    int level, stage, day;
    bool claimed, opens;
  } cases[] = {{6, 2, 1, false, true}, {6, 2, 1, true, false}, {6, 2, 2, false, false}, {6, 1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.stage) + " day " + std::to_string(c.day));
    Info().SetCheckIn(c.day);
    Info().SetIsChecked(c.claimed);
    UIPanelManager::Instance()->ShowUI<StageRewardPanel>(c.level, c.stage);
    game.RunFor(3.0);  // it closes by itself after 2 s
    EXPECT_EQ(panel->gameObject().activeSelf(), c.opens);
    HidePanel("CheckInPanel");
    game.RunFor(0.6);
  }
}

TEST(CheckInTable, OutsideTheTableIsNoDay) {
  CheckInConfig config;
  config.Load("type,amount\n1,1\n0,5000\n", "test");
  ASSERT_NE(config.GetCheck(2), nullptr);
  EXPECT_EQ(config.GetCheck(2)->amount, 5000);
  EXPECT_EQ(config.GetCheck(0), nullptr);
  EXPECT_EQ(config.GetCheck(3), nullptr);
  // An unpayable day keeps its place and pays nothing; chips are paid as a 64-bit number.
  config.Load("type,amount\n1,-4\n0,1e300\n", "test");
  ASSERT_NE(config.GetCheck(2), nullptr);
  EXPECT_EQ(config.GetCheck(1)->amount, 0);
  EXPECT_EQ(config.GetCheck(2)->amount, 0);
}

}  // namespace
