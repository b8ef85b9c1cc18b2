// Rewarded videos through the running game, with a scripted SDK behind the native channel: what is
// paid, counted, shown and reported for each way a video can end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/LMSound2D.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "net/SDKConfig.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/NativeMessages.h"
#include "services/ADManager.h"
#include "services/SDKManager.h"
#include "ui/Toast.h"

namespace {

// Answers the ready check from `ready` and, on a play request, sends `onPlay` as the SDK would.
class ScriptedSdk : public NativeSdk {
 public:
  // One step of a script: CallVoid passes `value` as the second argument of NativeMessages::Send
  // and `action` as the third.
  struct Message {
    int action;
    std::string value;
  };
  bool ready = true;
  // Stays in place after a play request, so each later request is answered with the same messages
  // until a test sets another script.
  std::vector<Message> onPlay;
  // Every call from both entry points, in order, as action and parameter, including those the
  // script has no special answer for.
  std::vector<std::pair<int, std::string>> calls;

  void CallVoid(int action, const std::string& param) override {
    calls.emplace_back(action, param);
    // The whole script is sent before the play call returns to the game, so a test has to run a
    // frame before it looks at the outcome.
    if (action == LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED) {
      for (const auto& m : onPlay) NativeMessages::Send(0, m.value, m.action);
    }
  }
  std::string CallRetString(int action, const std::string& param) override {
    calls.emplace_back(action, param);
    // The answer is a letter, not a boolean; every other call that returns text gets "N".
    if (action == LMUtils::ACTION_VOID_LEAST_ONE_HAS_REWARDED) return ready ? "Y" : "N";
    return "N";
  }
  int Count(int action) const {
    // Only the action is compared, so calls with different parameters are added together.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [action](const auto& c) { return c.first == action; }));
  }
};

// The 101 in the middle separates a paid video from one closed early. The 102 is the close, and
// its value is the impression text, empty here.
const std::vector<ScriptedSdk::Message> kWatched = {{100, ""}, {101, ""}, {102, ""}};
// The revenue is a JSON number here, while the tests expect it back as the text "0.0123". The
// placement id comes back as ADManager::network_id and the network name as ADManager::ad_source.
const std::string kImpression =
    R"({"network_name":"net_a","network_placement_id":"place_7","adgroup_name":"g","publisher_revenue":0.0123})";

// The ordered JSON type keeps keys as they were written, so a dump can be compared with exact
// text.
struct Event {
  std::string name;
  nlohmann::ordered_json values;
};

// Each test boots a game of its own with its own data folder. A request goes through ADManager to
// the scripted SDK, whose messages take effect in the next frame. Results are then read from four
// places: the player data, the recorded SDK calls, the analytics file and the toast.
class RewardedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedSdk>();
    // The pointer is taken before the move, since the unique_ptr is empty afterwards. The fixture
    // only borrows the object.
    sdk = scripted.get();
    NativeChannel::Install(std::move(scripted));
    // Has to be set before Boot so that the game writes analytics.jsonl into the folder that
    // Events reads.
    game->app().persistentDataPath = dir.path.string();
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    // The tests dereference the config and the toast without checking. A failed assertion here
    // skips the test body instead of crashing in it.
    ASSERT_NE(GameConfig::Instance(), nullptr);
    ASSERT_TRUE(Toast::instance);
    sdk->calls.clear();  // start-up's own requests
  }
  void TearDown() override {
    // The request, the queued messages, the channel and the mute setting are static, not members
    // of the fixture, so they would carry over into the next test. The game still exists at this
    // point, because members are destroyed after TearDown.
    ADManager::Reset();
    NativeMessages::Clear();
    NativeChannel::Install(nullptr);
    LMSound2D::SetMute(false);
  }

  GameData& Data() { return PlayerManager::Instance().mPlayerData; }

  // Plays one video of `type` with the SDK answering `script`; the reward adds one to `paid`.
  void Play(ADType type, const std::vector<ScriptedSdk::Message>& script, int& paid) {
    // Must come before the request, because the SDK answers from inside it.
    sdk->onPlay = script;
    // The callback holds a reference to the caller's counter, so that counter has to live as long
    // as the request can still be paid.
    ADManager::PlayRewardVideo(type, [&paid] { ++paid; });
    game.Step();
  }

  // The revenue events the attribution SDK recorded.
  std::vector<Event> Events() const {
    // The file is read from its start on every call, so the result covers everything since the
    // boot. If there is no file, the loop does not run and the list is empty.
    std::vector<Event> out;
    std::ifstream in(dir.path / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::ordered_json::parse(line);
      // A line without "values" gives a null value instead of an error.
      out.push_back({j["event"], j.value("values", nlohmann::ordered_json())});
    }
    return out;
  }
  // Plain events, as the native layer's event tracking receives them.
  int CountEvent(const std::string& name) const {
    // Action and parameter must both match exactly, so an event whose name merely contains `name`
    // is not counted.
    return static_cast<int>(std::count(sdk->calls.begin(), sdk->calls.end(),
                                       std::pair<int, std::string>{LMUtils::ACTION_VOID_TRACK_EVENT, name}));
  }

  std::string ToastText() const {
    // Hidden toasts give empty text, so comparing with a message also checks that the toast is on
    // screen.
    if (!Toast::instance->isShowing) return "";
    return Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text;
  }
  std::string Text(const char* id) const { return LocalManager::Instance().LocalText(id); }
  // Lets a toast fade so the next one can show.
  void ClearToast() { game.RunFor(2.0); }

  // Declared before the game and therefore destroyed after it, so the folder object outlives the
  // game that writes there.
  harness::TempDir dir{"bb-ads"};
  harness::GameHarness game;
  ScriptedSdk* sdk = nullptr;
};

}  // namespace

TEST_F(RewardedVideo, AWatchedVideoPaysOnceCountsAViewAndReportsUnderItsPlacement) {
  const std::vector<std::pair<ADType, std::string>> cases = {
      {ADType::ShootSpeed, "Speed_AD_watch"},   {ADType::DoubleScore, "Double_AD_watch"},
      {ADType::AutoMerge, "AutoMerge_AD_watch"}, {ADType::ShopFreeTank, "Speed_AD_watch"},
      {ADType::TankBox, "ADBox_AD_watch"},      {ADType::FreeLevelUP, "Lvup_AD_watch"},
      {ADType::BuyScore, "Point_AD_watch"},     {ADType::OfflineReward, "Offline_AD_watch"},
  };
  int watchedSpeed = 0;
  for (const auto& [type, event] : cases) {
    SCOPED_TRACE(event);
    // The cases share one game, so each is measured against its own start. ShopFreeTank, the
    // fourth, begins with three views and one Speed_AD_watch event, and must end with four and
    // two.
    const int before = Data().GetDailyAdsTimes();
    const int eventsBefore = CountEvent(event);
    int paid = 0;
    Play(type, kWatched, paid);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Data().GetDailyAdsTimes(), before + 1);
    EXPECT_EQ(CountEvent(event), eventsBefore + 1);
    // The comparison adds 1 for each matching case, which makes 2 after the loop.
    watchedSpeed += event == "Speed_AD_watch";
    EXPECT_TRUE(LMUtils::IsGetFreeUnlocked(std::to_string(static_cast<int>(type))));
  }
  EXPECT_EQ(CountEvent("Speed_AD_watch"), watchedSpeed);  // ShootSpeed and ShopFreeTank share it

  // The SDK was asked with the built-in reward unit, and the placement as the video's lock key.
  const std::string unit = ADManager::defaultID;
  EXPECT_EQ(unit.size(), 32u);
  // The loop alone would pass if neither action was ever sent; the two counts after it rule that
  // out with one of each for each of the eight videos.
  for (const auto& [action, param] : sdk->calls) {
    if (action == 109 || action == 110) {
      EXPECT_EQ(param, "N;" + unit) << action;
    }
  }
  EXPECT_EQ(sdk->Count(109), 8);
  EXPECT_EQ(sdk->Count(110), 8);
  // OfflineReward is played last, so its number is the key that remains.
  EXPECT_EQ(LMUtils::GetLastRewardVideoLockKey(), "10008");
}

TEST_F(RewardedVideo, AnEmptyCloseAfterTheRewardPaysWithRevenueZeroAndTheBuiltInImpression) {
  int paid = 0;
  Play(ADType::DoubleScore, kWatched, paid);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(ADManager::reven, "0");
  EXPECT_EQ(ADManager::impressionData,
            R"({"network_name":"lumo","network_placement_id":"lumo_network","publisher_revenue":"0"})");
  // The network id is not taken from the built-in impression, whose placement is "lumo_network".
  EXPECT_EQ(ADManager::network_id, "Default");

  // A real impression: its revenue is reported, with the values in their order.
  Play(ADType::DoubleScore, {{100, ""}, {101, ""}, {102, kImpression}}, paid);
  // The same counter is passed to both videos, so the second payment brings it to 2.
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(ADManager::network_id, "place_7");
  EXPECT_EQ(ADManager::ad_source, "net_a");
  EXPECT_EQ(ADManager::reven, "0.0123");
  std::vector<std::string> revenues;
  for (const auto& e : Events()) {
    if (e.name != "af_purchase") continue;
    // The dump fixes the key order and the text form of each value. Its revenue is filled in from
    // the event itself, so the amounts are only checked by the list below.
    EXPECT_EQ(e.values.dump(), R"({"af_currency":"USD","af_revenue":")" + e.values.value("af_revenue", "") +
                                   R"(","af_quantity":"1"})");
    revenues.push_back(e.values.value("af_revenue", ""));
  }
  // The empty close is reported too, as a purchase of "0", ahead of the real one.
  EXPECT_EQ(revenues, (std::vector<std::string>{"0", "0.0123"}));
}

TEST_F(RewardedVideo, AVideoNotWatchedToTheEndPaysNothingAndSaysSo) {
  engine::LogCapture log;
  const int before = Data().GetDailyAdsTimes();
  int paid = 0;
  // The close carries a real impression, so the empty event list below shows that revenue goes
  // unreported without the reward.
  Play(ADType::AutoMerge, {{100, ""}, {102, kImpression}}, paid);  // closed without a reward
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Data().GetDailyAdsTimes(), before);
  EXPECT_EQ(CountEvent("AutoMerge_AD_fail"), 1);
  EXPECT_EQ(ToastText(), Text(LanguageID::string_no_ad_complete));
  EXPECT_EQ(CountEvent("AutoMerge_AD_watch"), 0);
  EXPECT_TRUE(Events().empty());
}

// The player watched to the end: an impression the SDK garbled must not cost them the reward.
TEST_F(RewardedVideo, AWatchedVideoWithAnUnreadableImpressionIsStillPaidWithNoRevenue) {
  struct Case {
    const char* what;
    const char* impression;
  };
  // Each text fails at a different point: the first does not parse, the second parses but holds no
  // amount, and the third is valid JSON without named fields.
  const Case cases[] = {
      {"not JSON", "{not json"},
      {"revenue is text", R"({"publisher_revenue":"lots"})"},
      {"an array", "[1,2]"},
  };
  int watched = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Captured anew for each case, so each one has to write its own log line.
    engine::LogCapture log;
    const int before = Data().GetDailyAdsTimes();
    int paid = 0;
    Play(ADType::AutoMerge, {{100, ""}, {101, ""}, {102, c.impression}}, paid);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Data().GetDailyAdsTimes(), before + 1);
    EXPECT_EQ(CountEvent("AutoMerge_AD_watch"), ++watched);
    EXPECT_EQ(ADManager::reven, "0");
    EXPECT_EQ(ADManager::impressionData,
              R"({"network_name":"lumo","network_placement_id":"lumo_network","publisher_revenue":"0"})");
    EXPECT_TRUE(log.Contains("impression could not be read"));
  }
  EXPECT_EQ(CountEvent("AutoMerge_AD_fail"), 0);
}

TEST_F(RewardedVideo, ASecondRequestReplacesTheFirstAndARepeatedCloseCostsNothing) {
  int first = 0, second = 0;
  // With no script the first request stays open, which lets the second arrive while it waits.
  sdk->onPlay = {};
  ADManager::PlayRewardVideo(ADType::TankBox, [&] { ++first; });
  ADManager::PlayRewardVideo(ADType::BuyScore, [&] { ++second; });
  // Read after both requests, so the later + 1 can only come from the close.
  const int before = Data().GetDailyAdsTimes();
  // One set of messages answers two requests: the reward goes to the later one and the first
  // callback is dropped.
  NativeMessages::Send(0, "", 100);
  NativeMessages::Send(0, "", 101);
  NativeMessages::Send(0, "", 102);
  game.Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(CountEvent("Point_AD_watch"), 1);

  // The SDK repeats its close: the request is over, nothing is paid or counted again.
  engine::LogCapture log;
  // The log capture starts after the first close, so the expected line must come from this repeat.
  NativeMessages::Send(0, "", 101);
  NativeMessages::Send(0, "", 102);
  game.Step();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Data().GetDailyAdsTimes(), before + 1);
  EXPECT_TRUE(log.Contains("closed with no request waiting"));
}

TEST_F(RewardedVideo, NoVideoIsAskedForPastTheDailyLimitOrWhenNoneIsReady) {
  int paid = 0;
  // The count is set to the limit itself, not above it: reaching the limit is enough to refuse a
  // video.
  Data().SetDailyAdsTimes(GameConfig::Instance()->daily_ads_times, false);
  Play(ADType::FreeLevelUP, kWatched, paid);
  EXPECT_EQ(ToastText(), Text(LanguageID::string_no_ads_times));
  EXPECT_EQ(CountEvent("Lvup_AD_ads_max"), 1);
  ClearToast();

  // Back to zero views, so that the missing video is the only reason left to refuse.
  Data().SetDailyAdsTimes(0, false);
  sdk->ready = false;
  Play(ADType::FreeLevelUP, kWatched, paid);
  EXPECT_EQ(ToastText(), Text(LanguageID::string_no_ad));
  EXPECT_EQ(CountEvent("Lvup_AD_load_fail"), 1);

  // Both attempts carried a script that would have paid, so a zero here and no play request show
  // that they stopped before the SDK was asked to play.
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(sdk->Count(LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED), 0);
  EXPECT_EQ(Data().GetDailyAdsTimes(), 0);
}

TEST_F(RewardedVideo, WithAdsSwitchedOffTheRewardIsPaidAtOnceAndCounted) {
  GameConfig::Instance()->ADToggle = false;
  const size_t callsBefore = sdk->calls.size();

  int paid = 0;
  // Called directly because Play runs a frame, which would hide whether the reward came inside the
  // call.
  ADManager::PlayRewardVideo(ADType::OfflineReward, [&] { ++paid; });
  EXPECT_EQ(paid, 1);  // inside the call, before any frame
  EXPECT_EQ(Data().GetDailyAdsTimes(), 1);
  EXPECT_EQ(sdk->calls.size(), callsBefore);  // no ready check, no play request, no event
  EXPECT_TRUE(Events().empty());
}

TEST_F(RewardedVideo, TheMasterVolumeIsOffWhileAVideoPlaysAndStaysOffWhenMuted) {
  int paid = 0;
  // The script ends after the first message, so the video is still open when the volume is read.
  Play(ADType::ShootSpeed, {{100, ""}}, paid);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  NativeMessages::Send(0, "", 101);
  NativeMessages::Send(0, "", 102);
  game.Step();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(paid, 1);

  // The close of this video must not turn the sound back on over the player's mute. Unmuting
  // afterwards gives 1 again, so the video leaves no silence behind.
  LMSound2D::SetMute(true);
  Play(ADType::ShootSpeed, kWatched, paid);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_EQ(paid, 2);
  LMSound2D::SetMute(false);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(RewardedVideo, BindingTheVideoEventsAgainDoesNotDeliverTwice) {
  // The boot has already bound the events, as the other tests are paid without this call. If
  // handlers added up, the lists would hold three entries and one video would pay three times.
  SDKManager::Instance().BindEvent();
  SDKManager::Instance().BindEvent();
  EXPECT_EQ(LMUtils::OnGetFreeRewardVideoClose.size(), 1u);
  EXPECT_EQ(LMUtils::OnGetFreeRewardVideoCallback.size(), 1u);
  int paid = 0;
  Play(ADType::TankBox, kWatched, paid);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Data().GetDailyAdsTimes(), 1);
  EXPECT_EQ(CountEvent("ADBox_AD_watch"), 1);
}

TEST_F(RewardedVideo, WithoutAdUnitsFromTheServerTheBuiltInOnesAreSetAfterThirtySeconds) {
  // The checks at 29 and 31 seconds enclose the thirty-second mark, with a second to spare on each
  // side.
  game.RunFor(29.0);
  EXPECT_EQ(sdk->Count(LMUtils::ACTION_VOID_SET_ADS_UNIT_ID), 0);
  game.RunFor(2.0);
  // Fatal on purpose: with no such call the loop below would compare nothing and pass.
  ASSERT_EQ(sdk->Count(LMUtils::ACTION_VOID_SET_ADS_UNIT_ID), 1);
  for (const auto& [action, param] : sdk->calls) {
    if (action == LMUtils::ACTION_VOID_SET_ADS_UNIT_ID) {
      EXPECT_EQ(param, SDKConfig::RewardAdUnitID() + ";" + SDKConfig::InterAdUnitID());
    }
  }
}
