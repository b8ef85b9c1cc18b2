// The attribution service over HTTP: the running game against a loopback attribution server (login,
// both remote settings, an impression per watched video, no secret in the log), the retries on real
// time when the server fails, the game without a server, and each remote setting's effect.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "harness/GameHarness.h"
#include "harness/LoopbackServer.h"
#include "harness/TempDir.h"
#include "net/HttpHelper.h"
#include "net/HttpMainThread.h"
#include "net/HttpManager.h"
#include "net/LumoAttribution.h"
#include "net/SDKConfig.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/NativeMessages.h"
#include "sdk/SettingsFile.h"
#include "sdk/VideoOverlay.h"
#include "services/ADManager.h"
#include "services/AndroidNative.h"
#include "services/AttributionTool.h"

namespace {

// Runs the attribution client against a local HTTP server or against none, and checks what reaches
// the wire, the log and the game's static state. Config and AdUnits build the answers a server
// would give, and UseServer writes the address into a settings file and reloads it. Requests
// finish outside the frame loop, so the tests keep stepping frames until the calls in flight have
// been handled before they check results. The services keep their state in statics, which the
// fixture resets around each of its tests. Two tests skip the network: one hands answers straight
// to the response handler, the other feeds conversion texts to the reader.
constexpr const char* kReward = "0123456789abcdef0123456789abcdef";
constexpr const char* kInter = "fedcba9876543210fedcba9876543210";

std::string Config(const std::string& key, const std::string& value) {
  // The double braces around key and value make data an object with one member. With single braces
  // the JSON library would build a two-element array instead.
  return nlohmann::json{{"code", 0}, {"info", "ok"}, {"status", 0}, {"data", {{key, value}}}}.dump();
}
// The units are dumped to text first and then placed as a string value, so the receiver has to
// parse JSON a second time inside the answer.
std::string AdUnits(const std::string& reward) {
  const nlohmann::json units{{"reward", reward}, {"inter", kInter}, {"banner", ""}, {"native", ""}};
  return Config("ad_unit", units.dump());
}

struct Attribution : ::testing::Test {
  harness::TempDir dir{"bb-attribution"};
  harness::LoopbackServer server;

  // The data folder's settings point the service at `url`.
  void UseServer(const std::string& url) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Reload reads it.
    std::ofstream(dir.path / "settings.json") << nlohmann::json{{"A_LmUrl", url}}.dump();
    SettingsFile::Reload(dir.path.string());
  }
  void SetUp() override {
    AndroidNative::Reset();
    LumoAttribution::Reset();
  }
  void TearDown() override {
    server.Release();
    // Running requests are drained before the statics are cleared. Otherwise a late answer could
    // change state that the next test expects to find fresh.
    HttpHelper::WaitIdle();
    AndroidNative::Reset();
    LumoAttribution::Reset();
    HttpManager::Reset();
    ADManager::Reset();
    VideoOverlay::SetMode(std::nullopt);
    NativeMessages::Clear();
    // The settings are static too, so they must stop pointing at this test's folder.
    SettingsFile::Reload("");
  }
};

}  // namespace

// Follows one healthy session in order: login, both settings, the fallback time passing without
// effect, one watched video, then two reports sent back to back. The request counts add up over
// the test, so later checks build on earlier ones.
TEST_F(Attribution, TheGameLogsInAppliesBothSettingsAndReportsEachWatchedVideo) {
  server.Post("/reportLogin", harness::LoopbackServer::Answer(R"({"code":0,"info":"ok","status":0,"data":{}})"));
  server.Post("/getConfiguration/lumo_compete", harness::LoopbackServer::Answer(Config("lumo_compete", "2")));
  server.Post("/getConfiguration/ad_unit", harness::LoopbackServer::Answer(AdUnits(kReward)));
  server.Post("/reportImpression", harness::LoopbackServer::Answer(R"({"code":0})"));
  UseServer(server.Url());
  engine::LogCapture log;
  harness::GameHarness game;
  // Set before Boot, so that start-up already works with the folder that holds the settings file.
  game->app().persistentDataPath = dir.path.string();
  ASSERT_TRUE(game.Boot());
  // The server counts a request when it arrives, before the game has dealt with the answer.
  // Waiting for InFlight to reach 0 as well keeps the checks below from running too early.
  auto answered = [&] {
    return server.Requests("/reportLogin") == 1 && server.Requests("/getConfiguration/ad_unit") == 1 &&
           LumoAttribution::InFlight() == 0;
  };
  ASSERT_TRUE(harness::PumpUntil(game, answered));
  EXPECT_EQ(server.Requests("/getConfiguration/lumo_compete"), 1);
  EXPECT_TRUE(ADManager::isRace);
  EXPECT_TRUE(GameConfig::Instance()->isSuccessLoadAd);
  // Adding the two counters checks in one go that neither the login nor the settings needed a
  // retry.
  EXPECT_EQ(AndroidNative::retryLogin + AndroidNative::retryTimes, 0);

  const auto login = server.Last("/reportLogin");
  EXPECT_EQ(login.headers.find(LumoAttribution::kAdminKeyHeader)->second, SDKConfig::LmAdminKey());
  EXPECT_EQ(login.headers.find(LumoAttribution::kAdminSecretHeader)->second, SDKConfig::LmAdminSecret());
  EXPECT_EQ(nlohmann::json::parse(login.body).at("bundle_id"), SDKConfig::BundleID());
  EXPECT_EQ(login.headers.find("Content-Type")->second, "application/json;charset=utf-8");

  // The server's units stay: the 30-second fallback to the built-in ones does not come.
  game.RunFor(31.0);
  VideoOverlay::SetMode(VideoMode::Watch);
  // The callback must pay exactly once for a watched video, and the impression report must follow
  // from the same viewing.
  int paid = 0;
  ADManager::PlayRewardVideo(ADType::DoubleScore, [&paid] { ++paid; });
  ASSERT_TRUE(harness::PumpUntil(game, [&] { return server.Requests("/reportImpression") == 1; }));
  EXPECT_EQ(paid, 1);
  const auto report = nlohmann::json::parse(server.Last("/reportImpression").body);
  EXPECT_EQ(report.at("ad_type"), "10002");
  EXPECT_TRUE(report.at("impression").contains("network_placement_id"));
  // The first report has to be finished before the next two are sent, so that the pair below
  // starts with nothing on the wire.
  ASSERT_TRUE(harness::PumpUntil(game, [] { return LumoAttribution::InFlight() == 0; }));
  // Two reports at once: one on the wire at a time, the second waits its turn instead of being lost.
  AndroidNative::LumoAttrbutionAdReport(ADType::TankBox, R"({"network_name":"a"})");
  AndroidNative::LumoAttrbutionAdReport(ADType::BuyScore, R"({"network_name":"b"})");
  ASSERT_TRUE(harness::PumpUntil(
      game, [&] { return server.Requests("/reportImpression") == 3 && LumoAttribution::InFlight() == 0; }));
  // The total is 3, one from the video and two from the pair. The last one received carries the
  // type of the second call, so the waiting report was sent after the first and in order.
  EXPECT_EQ(nlohmann::json::parse(server.Last("/reportImpression").body).at("ad_type"), "10007");
  HttpHelper::WaitIdle();

  EXPECT_TRUE(log.Contains("Attribution service: reportLogin succeeded"));
  EXPECT_TRUE(log.Contains("Attribution service: lumo_compete 2: the maker's ad source starts, race mode on"));
  EXPECT_TRUE(log.Contains(std::string("Native action 115: reward ad unit ") + kReward));
  // The built-in unit must not appear in the log at all, although the run went past the moment at
  // which the fallback would have set it.
  EXPECT_FALSE(log.Contains("Native action 115: reward ad unit " + SDKConfig::RewardAdUnitID()));
  EXPECT_TRUE(log.Contains("Attribution service: reportImpression succeeded"));
  // Goes through the whole captured log, so a key or secret printed by a part that this test does
  // not otherwise look at also fails here.
  for (const auto& line : log.lines()) {
    for (const std::string& secret : {SDKConfig::LmAdminKey(), SDKConfig::LmAdminSecret(), SDKConfig::LmAdsKey(),
                                      SDKConfig::LmAdsSecret()}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
}

TEST_F(Attribution, WithoutAServerTheServiceFailsRetriesOnScheduleAndTheBuiltInUnitsCome) {
  UseServer("");
  engine::LogCapture log;
  harness::GameHarness game;
  game->app().persistentDataPath = dir.path.string();
  ASSERT_TRUE(game.Boot());
  EXPECT_TRUE(log.Contains("Attribution service: no server address (A_LmUrl)"));
  // 40 s is past both the fifth failure and the 30-second fallback but well short of the sixth
  // attempt, so the counters can be compared exactly.
  game.RunFor(40.0);
  // Failures at 0, 2, 6, 14 and 30 s; the next waits till 62 s.
  EXPECT_EQ(AndroidNative::retryLogin, 5);
  EXPECT_EQ(AndroidNative::retryTimes, 5);
  EXPECT_FALSE(ADManager::isRace);
  EXPECT_FALSE(GameConfig::Instance()->isSuccessLoadAd);
  EXPECT_TRUE(log.Contains("Native action 115: reward ad unit " + SDKConfig::RewardAdUnitID()));
  // An address that is neither https nor this machine is not used at all.
  LumoAttribution::init(nullptr, "http://example.com/", "", "", nullptr);
  EXPECT_EQ(LumoAttribution::ServerUrl(), "");
  // The IPv6 loopback address counts as this machine, so plain http is accepted for it, and the
  // stored address gains a closing slash.
  LumoAttribution::init(nullptr, "http://[::1]:9", "", "", nullptr);
  EXPECT_EQ(LumoAttribution::ServerUrl(), "http://[::1]:9/");
}

// The login and the settings keep separate counters, and both must follow the same schedule. The
// wait doubles from 2 s and stays at 64 s once it gets there, so the seventh wait is 64 s again.
TEST_F(Attribution, FailedCallsWaitTwoFourEightUpToSixtyFourSecondsOfRealTimeAndSuccessesDoNotResetTheCount) {
  // Logins always fail; the settings' rounds fail too, though lumo_compete succeeds from the fourth on.
  server.Post("/reportLogin", harness::LoopbackServer::Answer(R"({"code":1})"));
  // The handler runs on the server's side while the test thread reads the count, hence the atomic.
  std::atomic<int> competeAsked{0};
  server.Post("/getConfiguration/lumo_compete", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(++competeAsked > 3 ? Config("lumo_compete", "1") : R"({"code":1})", "application/json");
  });
  // This answer can never be parsed, so each settings round still counts as failed after
  // lumo_compete has begun to succeed.
  server.Post("/getConfiguration/ad_unit", harness::LoopbackServer::Answer("not json"));
  UseServer(server.Url());
  harness::TestWorld world;
  AndroidNative::InitLumoAttribution();
  // Time stands still while a call is on the wire, so each gap measures the wait alone.
  std::vector<double> loginAt, configAt;
  // A limit on the wall clock ends the loop if calls stop coming. The size checks after it then
  // fail instead of the test hanging.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((loginAt.size() < 8 || configAt.size() < 8) && std::chrono::steady_clock::now() < end) {
    // A call can be off the wire while its answer still waits for the main thread, so pending
    // tasks count as waiting too.
    const bool waiting = LumoAttribution::InFlight() > 0 || HttpMainThread::PendingTasks() > 0;
    world.Step(1, waiting ? 0.0f : 1.0f / 60.0f);
    const double now = world->time().unscaledTime;
    // A counter that has overtaken its list means a failure was handled in this frame, and the
    // game time of that frame is noted. One entry is added per frame at most.
    if (AndroidNative::retryLogin > static_cast<int>(loginAt.size())) loginAt.push_back(now);
    if (AndroidNative::retryTimes > static_cast<int>(configAt.size())) configAt.push_back(now);
    if (waiting) std::this_thread::yield();
  }
  ASSERT_EQ(loginAt.size(), 8u);
  ASSERT_EQ(configAt.size(), 8u);
  // Eight failures leave seven gaps. The tolerance of 0.02 s is a little more than one frame of
  // 1/60 s, the finest step in which a wait can end.
  const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(loginAt[i + 1] - loginAt[i], waits[i], 0.02) << "after login failure " << i + 1;
    EXPECT_NEAR(configAt[i + 1] - configAt[i], waits[i], 0.02) << "after settings failure " << i + 1;
  }
  // More than three requests means the succeeding answers were reached, and the waits above kept
  // growing all the same.
  EXPECT_GT(competeAsked, 3);
  EXPECT_FALSE(ADManager::isRace);  // lumo_compete 1 arrived and was applied
}

TEST_F(Attribution, EachRemoteSettingTakesEffectAsItsValueSays) {
  // Stands in for the platform side and notes each void call. The two lists grow together, so the
  // same index gives an action and its parameter.
  struct Recorder : NativeSdk {
    std::vector<int> actions;
    std::vector<std::string> params;
    void CallVoid(int action, const std::string& param) override {
      actions.push_back(action);
      params.push_back(param);
    }
    std::string CallRetString(int, const std::string&) override { return "N"; }
  };
  struct Case {
    std::string answer;
    bool startsAds;  // action 118 with the ads key and secret
    bool race;
    bool units;  // action 115 with the server's units, and isSuccessLoadAd
  };
  // Besides the valid values, the table covers a number written as a word, an empty reward unit,
  // units that are an array, an unknown setting and data that is not an object. None of these may
  // have an effect.
  const std::vector<Case> cases = {
      {Config("lumo_compete", "0"), false, false, false},
      {Config("lumo_compete", "1"), true, false, false},
      {Config("lumo_compete", "2"), true, true, false},
      {Config("lumo_compete", "two"), false, false, false},
      {AdUnits(kReward), false, false, true},
      {AdUnits(""), false, false, false},
      {Config("ad_unit", "[1,2]"), false, false, false},
      {R"({"code":0,"data":{"other":"1"}})", false, false, false},
      {R"({"code":0,"data":"nothing"})", false, false, false},
  };
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  AndroidNative::Reset();  // the start-up's own failed tries, with no server, are not this test's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    auto recorder = std::make_unique<Recorder>();
    // Install takes ownership of the recorder, so this pointer is only good until the next Install
    // replaces it.
    Recorder* seen = recorder.get();
    NativeChannel::Install(std::move(recorder));
    // Both flags are static and would carry over from the previous case. After the value 2 has
    // turned race mode on, a bad value could otherwise look as if it had done so.
    ADManager::isRace = false;
    GameConfig::Instance()->isSuccessLoadAd = false;
    AndroidNative::OnApiResponse("getConfiguration", true, c.answer);
    const auto has = [&](int action, const std::string& param) {
      for (size_t i = 0; i < seen->actions.size(); ++i)
        if (seen->actions[i] == action && seen->params[i] == param) return true;
      return false;
    };
    const std::string adsKeys = SDKConfig::LmAdsKey() + ";" + SDKConfig::LmAdsSecret();
    EXPECT_EQ(has(LMUtils::ACTION_VOID_INIT_LUMO_ADS, adsKeys), c.startsAds);
    EXPECT_EQ(ADManager::isRace, c.race);
    EXPECT_EQ(has(LMUtils::ACTION_VOID_SET_ADS_UNIT_ID, std::string(kReward) + ";" + kInter), c.units);
    EXPECT_EQ(GameConfig::Instance()->isSuccessLoadAd, c.units);
    // The two flags add up to the number of native calls expected, so an extra call with an action
    // that no check names also fails.
    EXPECT_EQ(seen->actions.size(), static_cast<size_t>(c.startsAds + c.units));
    EXPECT_EQ(AndroidNative::retryTimes, 0);
  }
  // The recorder's type is local to this test, so it is taken out before other tests use the
  // channel.
  NativeChannel::Install(nullptr);
}

// A JSON object counts as read even when some members have the wrong type. In the second case the
// text "yes" and the number 5 leave their fields at the defaults, while media_source is still
// taken. An array or an empty text is refused.
TEST(AttributionTool, ConversionDataIsReadFromJsonAndAnyTextIsSurvived) {
  struct Case {
    std::string json;
    bool read;
    ConversionData expect;
  };
  const std::vector<Case> cases = {
      {R"({"is_first_launch":true,"install_time":"2027-01-01","af_status":"Organic","media_source":"x"})", true,
       {true, "2027-01-01", "Organic", "x"}},
      {R"({"is_first_launch":"yes","af_status":5,"media_source":"m"})", true, {false, "", "", "m"}},
      {"[1,2]", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ConversionData d;
    EXPECT_EQ(ConversionData::Read(c.json, d), c.read);
    EXPECT_EQ(d.is_first_launch, c.expect.is_first_launch);
    EXPECT_EQ(d.install_time, c.expect.install_time);
    EXPECT_EQ(d.af_status, c.expect.af_status);
    EXPECT_EQ(d.media_source, c.expect.media_source);
  }
  // Huge or binary texts reach the log cut to one printable line.
  harness::TestWorld world;
  engine::LogCapture log;
  // About a million opening brackets followed by a control character: the reader must get through
  // the deep nesting and report it as not being an object.
  AttributionTool::Instance().onConversionDataSuccess(std::string(1 << 20, '[') + "\x01");
  AttributionTool::Instance().onAppOpenAttributionFailure(std::string("bad\n\x02line"));
  for (const auto& line : log.lines()) {
    EXPECT_LT(line.text.size(), 1000u);
    EXPECT_EQ(line.text.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(log.Contains("Attribution: conversion data is not a JSON object"));
  // The newline shows up as a question mark, so foreign text cannot begin a log line of its own.
  EXPECT_TRUE(log.Contains("Attribution: app open attribution failed: bad?"));
}
