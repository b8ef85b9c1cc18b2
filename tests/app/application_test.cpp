// The application object, native messages and the desktop native layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/LMApplication.h"
#include "engine/core/Log.h"
#include "harness/TempDir.h"
#include "harness/TestWorld.h"
#include "net/Platform.h"
#include "sdk/AnalyticsFile.h"
#include "sdk/DesktopNative.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/NativeMessages.h"
#include "sdk/SettingsFile.h"

namespace {


// One callback as a handler or the delegate saw it. The action number that picked the receiver is
// not kept, so tests tell receivers apart by the vector they fill.
struct Received {
  int tag;
  std::string value;
};

class ApplicationTest : public ::testing::Test {
 protected:
  // The handlers and the delegate are static state that outlives a test, and the lambdas set here
  // capture the test's local vectors by reference. Left in place, they would write into dead
  // vectors when a later test sends a message.
  void TearDown() override {
    LMUtils::ClearActionHandlers();
    LMUtils::last_callback_delegate = nullptr;
    NativeMessages::Clear();
  }
  harness::TestWorld world;
};

}  // namespace

TEST_F(ApplicationTest, OneApplicationObjectNamedForTheSdkThatSurvivesLoads) {
  engine::LogCapture log;
  auto& first = world->CreateGameObject("App").AddComponent<ApplicationScene>();
  EXPECT_EQ(LMApplication::AppInstance(), &first);
  EXPECT_EQ(first.gameObject().name, "_LMLibraryKiln_");
  EXPECT_EQ(first.gameObject().scene(), &world->scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Application::state().multiTouchEnabled);
  EXPECT_EQ(engine::Application::state().sleepTimeout, engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(engine::Application::state().autorotateToLandscapeLeft);

  // The second component must neither take over as the instance nor stop the first one; the checks
  // below run against the same first object.
  world->CreateGameObject("App2").AddComponent<ApplicationScene>();
  EXPECT_TRUE(log.Contains("LBLibrary: There can be only one instance for LMApplication."));
  EXPECT_EQ(LMApplication::AppInstance(), &first);

  world->ReportFocus(false);
  // Only the reports after this step are sure to find a started behaviour, which is why the focus
  // loss is reported once before it and again after it.
  world.Step();  // focus reports reach started behaviours
  world->ReportFocus(false);
  world->ReportPause(true);
  EXPECT_TRUE(log.Contains(">>>>>程序焦点: False"));
  EXPECT_TRUE(log.Contains(">>>>>程序暂停: True"));
}

// A message reads tag, value, action, joined by "#$#": "7#$#reward#$#5" calls the handler of
// action 5 with tag 7 and value "reward".
TEST_F(ApplicationTest, NativeMessagesOfThreePartsAreDispatchedOthersDropped) {
  auto& app = world->CreateGameObject("App").AddComponent<ApplicationScene>();
  std::vector<Received> handled, unhandled;
  LMUtils::SetActionHandler(5, [&](int tag, const std::string& v) { handled.push_back({tag, v}); });
  // Takes well-formed messages whose action has no handler, such as 555 below.
  LMUtils::last_callback_delegate = [&](int tag, const std::string& v) { unhandled.push_back({tag, v}); };

  app.Native_Callback("7#$#reward#$#5");
  app.Native_Callback("8#$#{\"a\":1}#$#555");
  app.Native_Callback("9#$#5");            // two parts
  app.Native_Callback("1#$#a#$#b#$#5");    // four parts
  app.Native_Callback("x#$#a#$#5");        // tag not a number
  // Of the five messages, one reaches the handler and one the delegate. The three malformed ones
  // must reach neither, so both vectors are counted exactly.
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].tag, 7);
  EXPECT_EQ(handled[0].value, "reward");
  ASSERT_EQ(unhandled.size(), 1u);
  EXPECT_EQ(unhandled[0].value, "{\"a\":1}");

  // Messages sent from the SDK's own thread arrive on the main thread in the next frame.
  std::thread sdk([] { NativeMessages::Send(3, "", 5); });
  // Joining first makes sure the message has been sent, so the unchanged count below shows that it
  // waits for the frame and not that the thread was slow.
  sdk.join();
  EXPECT_EQ(handled.size(), 1u);
  world.Step();
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[1].tag, 3);
}

TEST_F(ApplicationTest, DesktopNativeAnswersFromSettingsAndRecordsEvents) {
  harness::TempDir dir;
  // The analytics file is found through the application's data path, while the settings are given
  // their folder by hand; both must point at the same temporary folder.
  world->app().persistentDataPath = dir.path.string();
  SettingsFile::Reload(dir.path.string());
  EXPECT_EQ(LMUtils::GetVersionCode(), 1);
  EXPECT_FALSE(LMUtils::HasNotchInScreen());
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // reload reads it.
  std::ofstream(dir.path / "settings.json") << R"({"versionCode": 42, "hasNotch": true})";
  SettingsFile::Reload(dir.path.string());
  EXPECT_EQ(LMUtils::GetVersionCode(), 42);
  EXPECT_TRUE(LMUtils::HasNotchInScreen());
  EXPECT_EQ(NativeChannel::android_callaction_retstring(LMUtils::ACTION_RETSTR_GET_GAID, ""), "N");

  Platform::EventTrigger("Game_start");
  Platform::EventTrigger("Merge_lv_3");
  // Read while the world still runs: each event has to be in the file, on its own line and in
  // order, by the time its trigger returns.
  std::ifstream in(dir.path / "analytics.jsonl");
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_NE(l1.find("\"event\":\"Game_start\""), std::string::npos);
  EXPECT_NE(l2.find("\"event\":\"Merge_lv_3\""), std::string::npos);
  EXPECT_NE(l1.find("\"time_ms\":"), std::string::npos);

  // A broken settings file is reported and the shipped values stand.
  engine::LogCapture log;
  // The version was 42 until now; a broken file must bring back the default 1, not keep the last
  // good value.
  std::ofstream(dir.path / "settings.json") << "{ not json";
  SettingsFile::Reload(dir.path.string());
  EXPECT_EQ(LMUtils::GetVersionCode(), 1);
  EXPECT_TRUE(log.Contains("is not a JSON object"));
  // A number beyond an int is no whole number the game can use, not one wrapped round into range.
  for (const char* big : {"4294967338", "-4294967254", "18446744073709551615"}) {
    // The first two are 42 above 2^32 and 42 above -2^32, so cutting them to 32 bits would give a
    // plausible 42; the third, 2^64 - 1, would become -1. All must give the default 1.
    std::ofstream(dir.path / "settings.json") << R"({"versionCode": )" << big << "}";
    SettingsFile::Reload(dir.path.string());
    EXPECT_EQ(LMUtils::GetVersionCode(), 1) << big;
  }
  EXPECT_TRUE(log.Contains("Setting versionCode is beyond a whole number the game can use; the default is used"));
  // The settings are static and would otherwise carry this test's folder, deleted on return, into
  // the next test.
  SettingsFile::Reload("");
}

TEST_F(ApplicationTest, AHandlerThatClearsOrReplacesItselfFinishesItsRun) {
  auto& app = world->CreateGameObject("App").AddComponent<ApplicationScene>();
  std::vector<std::string> seen;
  // The handlers' own state lives on the heap and is read after they drop themselves.
  const std::string state(64, 's');
  // The copy of state belongs to the lambda, so it dies with the handler. Reading it after the
  // clear works only if the dispatcher keeps the running handler alive until it returns.
  LMUtils::SetActionHandler(5, [&seen, state](int, const std::string& v) {
    LMUtils::ClearActionHandlers();
    seen.push_back(state.substr(0, 1) + v);
  });
  app.Native_Callback("1#$#a#$#5");
  app.Native_Callback("1#$#b#$#5");  // cleared: nobody takes it

  // Here the slot is overwritten instead of emptied: the running handler still finishes with its
  // own state, and only the following message meets the new one.
  LMUtils::SetActionHandler(6, [&seen, state](int, const std::string& v) {
    LMUtils::SetActionHandler(6, [&seen](int, const std::string& w) { seen.push_back("next " + w); });
    seen.push_back(state.substr(0, 1) + v);
  });
  app.Native_Callback("1#$#c#$#6");
  app.Native_Callback("1#$#d#$#6");
  // "sa" and "sc" come from handlers that had already dropped themselves; "b" leaves no trace, as
  // neither a handler nor a delegate was set for it.
  EXPECT_EQ(seen, (std::vector<std::string>{"sa", "sc", "next d"}));
}

TEST_F(ApplicationTest, AnalyticsSurvivesBrokenNamesAndKeepsOnePreviousFile) {
  harness::TempDir dir;
  world->app().persistentDataPath = dir.path.string();
  const auto file = dir.path / "analytics.jsonl";
  const auto previous = dir.path / "analytics.jsonl.1";
  auto lines = [](const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  };
  // Appends the full limit plus a newline, so the file is over the limit whatever it held before,
  // and its first line stays readable as a marker.
  auto fill = [&] {
    std::ofstream(file, std::ios::app) << std::string(AnalyticsFile::kMaxBytes, '#') << '\n';
  };

  engine::LogCapture log;
  Platform::EventTrigger("Bad_\xff\xfe_name");
  auto first = lines(file);
  ASSERT_EQ(first.size(), 1u);
  // With exceptions off, bad JSON comes back as a discarded value, which the next check reports as
  // a plain failure.
  auto parsed = nlohmann::json::parse(first[0], nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  // Each of the two invalid bytes turns into its own U+FFFD, the bytes EF BF BD, and the rest of
  // the name stays.
  EXPECT_EQ(parsed["event"], "Bad_\xEF\xBF\xBD\xEF\xBF\xBD_name");
  EXPECT_EQ(log.Count("is not valid UTF-8"), 1);

  // Full: the file moves aside and a new one starts with the next event.
  fill();
  Platform::EventTrigger("Game_start");
  // The event that finds the file full is itself written to the new file, so exactly one line is
  // there.
  EXPECT_EQ(lines(file).size(), 1u);
  EXPECT_NE(lines(file)[0].find("\"event\":\"Game_start\""), std::string::npos);
  EXPECT_EQ(lines(previous).front(), first[0]);

  // Full again: the older previous file goes, only one is kept.
  fill();
  Platform::EventTrigger("Game_enter");
  // The previous file now begins with Game_start, so the one that began with the broken name has
  // been replaced.
  EXPECT_NE(lines(previous).front().find("Game_start"), std::string::npos);
  EXPECT_NE(lines(file).front().find("Game_enter"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "analytics.jsonl.2"));
  // The previous file holds one event line and the filler; 4096 bytes leave room for that line and
  // the newline.
  EXPECT_LT(std::filesystem::file_size(previous), AnalyticsFile::kMaxBytes + 4096);
}
