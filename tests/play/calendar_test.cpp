// The calendar: a headless world's "now" is its start plus the simulated time, so a run crosses a
// midnight as a device would and the day's change comes once.
#include <gtest/gtest.h>

#include <ctime>

#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "harness/GameHarness.h"

namespace {

using engine::WallClock::NowMillis;

// 23:58 local time on the test worlds' day.
int64_t BeforeMidnight() { return harness::TestWorld::CalendarStart() + (11 * 3600 + 58 * 60) * 1000; }

// The start is in milliseconds and the run time in seconds, so 90 seconds add 90,000. The clock
// offset is also in seconds: 3600 adds 3,600,000 on top, giving 1,000,003,690,000. The 20 ms
// tolerance leaves room for frame steps.
TEST(Calendar, AHeadlessWorldReadsItsStartPlusItsRunTimeAndLetsTheMachineClockBackWhenItGoes) {
  const int64_t machine = engine::WallClock::MachineMillis();
  {
    harness::TestWorld world(1, 1'000'000'000'000);
    EXPECT_EQ(NowMillis(), 1'000'000'000'000);
    world.RunFor(90.0);
    EXPECT_NEAR(static_cast<double>(NowMillis()), 1'000'000'090'000.0, 20.0);
    TimeUtil::SetClockOffset(3600);
    EXPECT_NEAR(static_cast<double>(NowMillis()), 1'000'003'690'000.0, 20.0);
    // An hour left in the offset would not fit the one-minute tolerance of the machine clock
    // checks below.
    TimeUtil::SetClockOffset(0);
  }
  EXPECT_NEAR(static_cast<double>(NowMillis()), static_cast<double>(machine), 60'000.0);
  engine::WorldOptions windowed;
  windowed.headless = false;
  engine::World world(windowed);
  EXPECT_NEAR(static_cast<double>(NowMillis()), static_cast<double>(machine), 60'000.0);
}

// Starting at 23:58, 150 seconds lead to about 00:00:30, and the further 120 stay within the new
// day.
TEST(Calendar, AMidnightInPlayRunsTheDaysChangeOnce) {
  harness::GameHarness game(7, harness::GameHarness::Player::Veteran, BeforeMidnight());
  ASSERT_TRUE(game.Boot());
  PlayerInfo& info = PlayerManager::Instance().mPlayerInfo;
  GameData& data = PlayerManager::Instance().mPlayerData;
  const std::string today = TimeUtil::GetToday();
  // Values the day's change must visibly alter: check-in 3 becomes 4, the checked flag clears and
  // 20 box videos drop to 0.
  info.SetCheckIn(3);
  info.SetIsChecked(true);
  data.SetAdsBoxTimes(20, true);
  engine::LogCapture log;
  game.RunFor(150.0);
  EXPECT_NE(TimeUtil::GetToday(), today);
  EXPECT_EQ(log.Count("跨天了"), 1);
  EXPECT_EQ(info.GetCheckIn(), 4);
  EXPECT_FALSE(info.GetIsChecked());
  EXPECT_FALSE(info.GetIsSpined());
  EXPECT_EQ(data.GetAdsBoxTimes(), 0);
  game.RunFor(120.0);
  EXPECT_EQ(log.Count("跨天了"), 1);
}

}  // namespace
