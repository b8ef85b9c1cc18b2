// The play records: the early-action counters stop at ten, the milestone counters never do, each
// count is one analytics event, and the board's gestures are the ones counted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/TankController.h"
#include "data/EventRecord.h"
#include "data/LevelRecord.h"
#include "data/PlayerManager.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/TestWorld.h"
#include "play/Managers.h"
#include "sdk/DesktopNative.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"

namespace {

// The desktop's SDK, keeping the analytics events the game sends.
class EventLog : public DesktopNative {
 public:
  explicit EventLog(std::vector<std::string>& out) : out_(out) {}
  void CallVoid(int action, const std::string& param) override {
    // The event is noted first and then passed on, so the desktop's own handling still takes
    // place.
    if (action == LMUtils::ACTION_VOID_TRACK_EVENT) out_.push_back(param);
    DesktopNative::CallVoid(action, param);
  }

 private:
  std::vector<std::string>& out_;
};

// The tests build their world or game inside the body, so the SDK is already installed when it
// starts and is removed only after it is gone.
class Records : public ::testing::Test {
 protected:
  void SetUp() override { NativeChannel::Install(std::make_unique<EventLog>(events)); }
  void TearDown() override { NativeChannel::Install(nullptr); }
  std::vector<std::string> events;
};

TEST_F(Records, EarlyActionsStopAtTenMilestonesGoOn) {
  harness::TestWorld world;
  struct Case {
    std::function<void()> record;
    const char* key;
    // A prefix: the running count is appended, so the third merge sends "Guide_merge_3" and the
    // first drag "Guide_drag_N1".
    const char* event;
    int cap;  // 0: none
  } cases[] = {
      {EventRecord::ClickQuikBuy, "ClickQuikBuyTimes", "Guide_click_buy_", 10},
      {EventRecord::CompleteMerge, "CompleteMerge", "Guide_merge_", 10},
      {EventRecord::CompleteDrag, "CompleteDrag", "Guide_drag_N", 10},
      {EventRecord::EliteDie, "Elite_Die", "Elite_shoot_", 0},
      {EventRecord::GetBrickReward, "GetBrickReward", "Cube_total_reward_get_", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    events.clear();
    // Must stay above the cap of 10, or capped and uncapped counters would look the same.
    constexpr int kPresses = 12;
    for (int n = 0; n < kPresses; ++n) c.record();
    const int counted = c.cap ? c.cap : kPresses;
    std::vector<std::string> expected;
    // Numbering starts at 1, so the expected list also requires that the counter was zero before
    // the first press.
    for (int n = 1; n <= counted; ++n) expected.push_back(c.event + std::to_string(n));
    EXPECT_EQ(events, expected);
    // The saved counter stops at the cap too; it does not go on counting silently after the events
    // end.
    EXPECT_EQ(engine::SaveStore::GetInt(c.key, 0), counted);
  }
}

TEST_F(Records, TakingAStagesRewardCountsOnePlayOfThatStageOnly) {
  harness::TestWorld world;
  EXPECT_FALSE(LevelRecord::LevelStageHaveReward(2, 3));
  LevelRecord::LevelStageGetReward(2, 3);
  EXPECT_TRUE(LevelRecord::LevelStageHaveReward(2, 3));
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(2, 3), 1);
  EXPECT_TRUE(engine::SaveStore::GetBool("level_reward_2_3", false));
  EXPECT_EQ(engine::SaveStore::GetInt("level_times_2_3", 0), 1);
  // The same two numbers swapped, which catches level and stage being mixed up in the key.
  EXPECT_FALSE(LevelRecord::LevelStageHaveReward(3, 2));
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(3, 2), 0);
  // Playing without taking a reward raises the same counter, from 1 to 2.
  LevelRecord::PlayLevelStage(2, 3);
  EXPECT_EQ(LevelRecord::LevelStagePlayTimes(2, 3), 2);
}

// In the running game: a quick-buy tap, a merge by drag and a drag into a battle slot are each
// counted once; a move within the bench is not a drag into battle.
TEST_F(Records, TheBoardsGesturesAreTheOnesCounted) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  game.HoldFire();
  PlayerManager::Instance().mPlayerData.SetMergeLevel(10, false);
  TankController* board = TankController::Instance();
  const auto cell = [board](int i) {
    const glm::vec3 at = board->GetBatterys()[static_cast<size_t>(i)]->position();
    // Converting to two components drops the depth and leaves the screen position a finger needs.
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(at));
  };
  const auto sent = [this](const std::string& prefix) {
    int n = 0;
    // rfind from position 0 matches only at the start of the text, and the true or false result
    // adds 1 or 0.
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  };
  struct Case {
    const char* gesture;
    std::function<void()> act;
    const char* event;  // the one event it sends, or none
  } cases[] = {
      {"quick-buy", [&] { harness::Tap(game, harness::Centre(*game->Find("FastBuy"))); }, "Guide_click_buy_1"},
      {"merge by drag", [&] { harness::Drag(game, cell(6), cell(7), 0.3f); }, "Guide_merge_1"},
      {"bench to battle slot", [&] { harness::Drag(game, cell(8), cell(2), 0.3f); }, "Guide_drag_N1"},
      {"within the bench", [&] { harness::Drag(game, cell(9), cell(12), 0.3f); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    // Every gesture gets the same board, as slot and level pairs: equal tanks in 6 and 7 to merge,
    // one in 8 for the battle slot, and one in 9 to move along the bench. ASSERT stops the test,
    // since a gesture on a wrong board would prove nothing.
    ASSERT_TRUE(game.PlaceTanks({{6, 3}, {7, 3}, {8, 5}, {9, 2}}));
    // Cleared after the tanks are placed, so that only the gesture's own events are counted.
    events.clear();
    c.act();
    game.RunFor(1.0);
    HidePanel("MergeMorePanel");
    game.RunFor(0.6);
    // All three kinds are added up, so a gesture that is also counted as another kind fails, as
    // does a bench move counted at all.
    const int counted = sent("Guide_click_buy_") + sent("Guide_merge_") + sent("Guide_drag_N");
    EXPECT_EQ(counted, c.event ? 1 : 0);
    if (c.event) {
      // The exact name can be expected because each kind of gesture happens once in this game, so
      // its counter goes from 0 to 1.
      EXPECT_EQ(sent(c.event), 1);
    }
  }
}

}  // namespace
