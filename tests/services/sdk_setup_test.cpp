// The outside services at start-up: their order, the advertising id that comes back later and
// stays with the data folder, analytics lines written once each, and secrets kept out of the
// log and the analytics file of a real run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "net/Platform.h"
#include "net/SDKConfig.h"
#include "sdk/AdvertisingId.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/NativeMessages.h"
#include "sdk/SettingsFile.h"
#include "services/SDKManager.h"

namespace fs = std::filesystem;

namespace {

// The tests create their own games, one of them two in a row, so the fixture holds none. It only
// resets the static state they share: messages, channel and settings.
struct SdkSetup : ::testing::Test {
  void TearDown() override {
    NativeMessages::Clear();
    NativeChannel::Install(nullptr);
    SettingsFile::Reload("");
  }
};

}  // namespace

TEST_F(SdkSetup, ServicesStartFirstAndInOrder) {
  // Created before the game so that it catches the first lines of the start-up.
  engine::LogCapture log;
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  std::vector<std::string> order;
  // Keys are collected in the order the log has them. A service that logs its line twice would
  // appear twice and fail the comparison, so this checks the number of starts as well as their
  // order.
  for (const auto& line : log.lines()) {
    for (const char* key : {">>>>>Setup SDKManager", "crash reporting", "push notifications",
                            "Attribution service: no server address", ">>>>>Setup AttributionTool", "Attribution: started", ">>>>>Setup PlayerManager"}) {
      if (line.text.find(key) != std::string::npos) order.push_back(key);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{">>>>>Setup SDKManager", "crash reporting", "push notifications",
                                             "Attribution service: no server address", ">>>>>Setup AttributionTool",
                                             "Attribution: started", ">>>>>Setup PlayerManager"}));
}

TEST_F(SdkSetup, TheAdvertisingIdArrivesLaterAndStaysWithTheDataFolder) {
  harness::TempDir dir("bb-idfa");
  std::string first;
  {
    harness::GameHarness game;  // the desktop layer answers
    game->app().persistentDataPath = dir.path.string();
    // The scene is loaded directly instead of through Boot, so the moment between the request and
    // its answer can be seen. The single Step after it brings the answer.
    ASSERT_TRUE(game->scenes().LoadScene("LoadScene"));
    EXPECT_FALSE(engine::SaveStore::HasKey(SDKManager::kAdvertisingIdKey));  // asked, not yet answered
    game.Step();
    first = engine::SaveStore::GetString(SDKManager::kAdvertisingIdKey, "");
    EXPECT_TRUE(AdvertisingId::IsWellFormed(first)) << first;
  }
  {
    harness::GameHarness game;  // the desktop layer answers
    // The first game ended with its block, so the only link between the two is the folder. The
    // same id must come back from there.
    game->app().persistentDataPath = dir.path.string();
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(engine::SaveStore::GetString(SDKManager::kAdvertisingIdKey, ""), first);
  }
  // A damaged id file gets a new, well-formed id.
  std::ofstream(dir.path / AdvertisingId::kFileName) << "not-an-id";
  engine::LogCapture log;
  // The stream that damaged the file was a temporary, closed at the end of its statement, so the
  // bad text is on disk before this call reads it.
  const std::string renewed = AdvertisingId::ForDataFolder(dir.path.string());
  EXPECT_TRUE(AdvertisingId::IsWellFormed(renewed));
  EXPECT_NE(renewed, first);
  EXPECT_TRUE(log.Contains("holds no advertising id"));
  // The new id was stored: a second call returns it instead of making another.
  EXPECT_EQ(AdvertisingId::ForDataFolder(dir.path.string()), renewed);
}

TEST_F(SdkSetup, EventsAndRevenueAreRecordedOnceEachWithTheirValuesInOrder) {
  harness::TempDir dir("bb-events");
  harness::GameHarness game;
  game->app().persistentDataPath = dir.path.string();
  ASSERT_TRUE(game.Boot());
  // Reports revenue without any video, and as text, which must reach the file unchanged.
  Platform::WorthTrigger("0.0042");
  std::vector<std::string> lines;
  // The file is read while the game is still running, so events have to be on disk by now and not
  // held until shutdown.
  std::ifstream in(dir.path / "analytics.jsonl");
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Counts lines that contain the text, not the occurrences within a line.
  auto count = [&](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // The search includes the quotes around the name, so a longer event name starting the same way
  // is not counted.
  EXPECT_EQ(count("\"event\":\"Game_start\""), 1);
  EXPECT_EQ(count("\"event\":\"Game_enter\""), 1);
  // Fatal because lines.back() below needs at least one line.
  ASSERT_EQ(count("af_purchase"), 1);
  // The revenue event was triggered last, so it must be the last line. The search is on raw text,
  // which also fixes the key order.
  EXPECT_NE(lines.back().find(R"("event":"af_purchase","values":{"af_currency":"USD","af_revenue":"0.0042","af_quantity":"1"})"),
            std::string::npos)
      << lines.back();
}

TEST_F(SdkSetup, TheShippedSettingsHaveTheirForms) {
  SettingsFile::Reload("");
  // Tests length and character set only, so a setting can be replaced by another of the same form
  // without changing this test. The parameter is an unsigned char because isalnum is undefined for
  // negative values.
  auto alnum = [](const std::string& s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
  };
  // Only lowercase letters pass; an uppercase digit such as "A" fails.
  auto hex = [](const std::string& s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
  };
  EXPECT_TRUE(SDKConfig::AttributionID().empty());
  EXPECT_TRUE(alnum(SDKConfig::AttributionKey(), 22));
  // The push id has the same form as an advertising id, so the same check serves for both.
  EXPECT_TRUE(AdvertisingId::IsWellFormed(SDKConfig::PushID()));
  EXPECT_TRUE(hex(SDKConfig::CrashReportID(), 10));
  // No attribution server ships: a deployment (or a developer, with tools/attribution_server.py) sets one.
  EXPECT_TRUE(SDKConfig::LmUrl().empty());
  EXPECT_TRUE(alnum(SDKConfig::LmAdminKey(), 16));
  EXPECT_TRUE(alnum(SDKConfig::LmAdminSecret(), 32));
  EXPECT_TRUE(alnum(SDKConfig::LmAdsKey(), 8));
  EXPECT_TRUE(alnum(SDKConfig::LmAdsSecret(), 16));
  EXPECT_TRUE(hex(SDKConfig::RewardAdUnitID(), 32));
  EXPECT_TRUE(hex(SDKConfig::InterAdUnitID(), 32));
  EXPECT_TRUE(alnum(SDKConfig::RedeemAppKey(), 16));
  EXPECT_FALSE(Platform::BoundleID().empty());
}

// Needs no fixture: the game runs as a separate process, so it leaves no state in this one.
TEST(SdkSecrets, KeysAndSecretsNeverReachTheLogOrTheAnalyticsFile) {
  harness::TempDir dir("bb-secrets");
  // The values differ from one another, even the two attribution keys in their last two
  // characters, so a hit points to one key.
  const std::vector<std::pair<std::string, std::string>> secrets = {
      {"A_AttributionKey", "AttrKeySecret0000000AA"}, {"I_AttributionKey", "AttrKeySecret0000000II"},
      {"A_CrashReportKey", "0badc0de-0000-4000-8000-00000000feed"},
      {"A_LmAdminKey", "AdminKeySecret01"},           {"A_LmAdminSecret", "AdminSecretSecretSecretSecret012"},
      {"A_LmStringforIv", "IvSecretSecret01"},         {"A_LmAdsKey", "AdsKey01"},
      {"A_LmAdsSecret", "AdsSecretSecre01"},           {"A_RedeemAppKey", "RedeemSecretKey1"},
  };
  {
    // The block closes the stream, so the settings are complete on disk before the game starts.
    std::ofstream settings(dir.path / "settings.json");
    settings << "{";
    // Writes a comma before every entry but the first. Nothing is escaped, so keys and values must
    // not contain quotes or backslashes.
    for (size_t i = 0; i < secrets.size(); ++i) settings << (i ? "," : "") << '"' << secrets[i].first << "\":\"" << secrets[i].second << '"';
    settings << "}";
  }
  // The dummy drivers let the run do without a screen or sound device, and 2>&1 brings the error
  // output into the same pipe. The 35 seconds outlast the thirty after which the built-in ad units
  // are set. The single quotes hold only while the paths contain none themselves.
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" BB_GAME_BINARY
                              "' --headless --seconds 35 --autoplay --data-dir '" + dir.path.string() + "' 2>&1";
  std::string console;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // The output is read to its end before pclose, otherwise the game could block on a full pipe and
  // never exit.
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) console.append(buffer, n);
  // Any exit status but zero fails the test, with the console text as the explanation.
  ASSERT_EQ(::pclose(pipe), 0) << console;

  const std::string log = harness::ReadFile(dir.path / "block-bastion.log");
  const std::string analytics = harness::ReadFile(dir.path / "analytics.jsonl");
  ASSERT_NE(log.find(">>>>>Setup SDKManager"), std::string::npos);  // the run did start the services
  // An empty file would pass every search below, so each file must first show that the run wrote
  // to it.
  ASSERT_NE(analytics.find("Game_start"), std::string::npos);
  for (const auto& [key, secret] : secrets) {
    EXPECT_EQ(log.find(secret), std::string::npos) << key << " is in the log";
    EXPECT_EQ(console.find(secret), std::string::npos) << key << " is on the console";
    EXPECT_EQ(analytics.find(secret), std::string::npos) << key << " is in analytics.jsonl";
  }
}
