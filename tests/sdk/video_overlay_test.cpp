// The desktop's rewarded video, through the native channel as the game reaches it: the messages it
// sends and their order, closing by a scripted finger, the ready check, the game standing still
// beneath it, and a headless run that ends while it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "app/LMApplication.h"
#include "battle/BrickController.h"
#include "data/PlayerManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runner.h"
#include "engine/ui/Graphic.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/TempDir.h"
#include "locale/LocalManager.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/SettingsFile.h"
#include "sdk/VideoOverlay.h"
#include "services/ADManager.h"
#include "ui/Toast.h"

namespace {

constexpr const char* kPlay = "N;desktop-reward";

// What the game hears, in the order it hears it: focus reports and delivered native messages.
struct Heard {
  std::vector<std::string> events;
  std::vector<std::string> values;  // per message
};

class Listener : public engine::Behaviour {
 public:
  Heard* heard = nullptr;
  int updates = 0, fixedSteps = 0, ticks = 0;
  void Start() override { InvokeRepeating("tick", [this] { ++ticks; }, 0.1f, 0.1f); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedSteps; }
  void OnApplicationFocus(bool focus) override {
    if (heard) heard->events.push_back(focus ? "focus" : "no focus");
  }
};

std::string Ready() { return NativeChannel::android_callaction_retstring(LMUtils::ACTION_VOID_LEAST_ONE_HAS_REWARDED, "N;desktop-reward"); }
void Play(const std::string& param = kPlay) {
  NativeChannel::android_callaction_void(LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED, param);
}

class Video : public ::testing::Test {
 public:
  void SetUp() override {
    SettingsFile::Reload("");
    ASSERT_TRUE(game.Boot());
    engine::GameObject& o = game->CreateGameObject("listener");
    listener = &o.AddComponent<Listener>();
    game.Step();
    listener->heard = &heard;
    LMApplication::messageWatcher = [this](int tag, const std::string& value, int action) {
      heard.events.push_back(std::to_string(action) + (tag == VideoOverlay::kMessageTag ? "" : " (tag?)"));
      heard.values.push_back(value);
    };
  }
  void TearDown() override {
    LMApplication::messageWatcher = nullptr;
    VideoOverlay::SetMode(std::nullopt);
    SettingsFile::Reload("");
  }
  VideoOverlay* Overlay() { return game->GetSystem<VideoOverlay>(); }
  bool Showing() { return Overlay() && Overlay()->showing(); }
  bool Heard102() {
    for (const auto& e : heard.events)
      if (e == "102") return true;
    return false;
  }

  harness::GameHarness game;
  Listener* listener = nullptr;
  Heard heard;
};

const nlohmann::json kImpression = {{"network_name", "desktop"},
                                    {"network_placement_id", "desktop-reward"},
                                    {"adgroup_name", "desktop"},
                                    {"publisher_revenue", 0}};

TEST_F(Video, WatchedToTheEndSendsStartRewardAndCloseAfterTheFocusCameBack) {
  VideoOverlay::SetMode(VideoMode::Watch);
  ASSERT_EQ(Ready(), "Y");
  const double opened = game->time().runTime;
  auto* audio = game->GetSystem<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  Play();
  ASSERT_TRUE(Showing());
  EXPECT_EQ(audio->masterVolume(), 0.0f) << "the game is not heard under the video";
  ASSERT_TRUE(game.RunUntil([this] { return Heard102(); }, 20.0));
  EXPECT_EQ(audio->masterVolume(), 1.0f);
  // The default countdown, on the run's clock.
  EXPECT_NEAR(game->time().runTime - opened, 15.0, 0.1);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus", "focus", "100", "101", "102"}));
  ASSERT_EQ(heard.values.size(), 3u);
  EXPECT_EQ(heard.values[0], "");
  EXPECT_EQ(heard.values[1], "");
  EXPECT_EQ(nlohmann::json::parse(heard.values[2]), kImpression);
  EXPECT_FALSE(game->suspended());
  EXPECT_EQ(Ready(), "Y");
}

TEST_F(Video, AFingerOnTheCloseButtonEndsItEarlyWithoutTheReward) {
  VideoOverlay::SetMode(VideoMode::Player);
  Play();
  game.RunFor(2.0);
  harness::Tap(game, {360.0f, 640.0f});  // the card itself is no button
  harness::Drag(game, VideoOverlay::kCloseCentre, {360.0f, 900.0f}, 0.2f);  // pressed, then slid off
  ASSERT_TRUE(Showing());
  harness::Tap(game, VideoOverlay::kCloseCentre);
  EXPECT_FALSE(Showing());
  game.Step(2);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus", "focus", "100", "102"}));
  ASSERT_EQ(heard.values.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(heard.values[1]), kImpression);
}

TEST_F(Video, APlayerClosesAFinishedVideoWhenTheyLike) {
  VideoOverlay::SetMode(VideoMode::Player);
  Play();
  game.RunFor(20.0);
  ASSERT_TRUE(Showing());
  EXPECT_TRUE(Overlay()->finished());
  EXPECT_TRUE(heard.values.empty()) << "the suspended game hears nothing until it runs again";
  harness::Tap(game, VideoOverlay::kCloseCentre + glm::vec2(40.0f, 30.0f));  // near the edge counts
  game.Step(2);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus", "focus", "100", "101", "102"}));
}

TEST_F(Video, SkippedVideosCloseAtOnceAndNoneAreNeverReady) {
  VideoOverlay::SetMode(VideoMode::Skip);
  Play();
  game.Step(3);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus", "focus", "100", "102"}));

  // A request without an ad unit still ends in a close the game can read.
  heard = {};
  Play("Y");
  game.Step(3);
  ASSERT_EQ(heard.values.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(heard.values[1]).at("network_placement_id"), "");

  heard = {};
  VideoOverlay::SetMode(VideoMode::None);
  EXPECT_EQ(Ready(), "N");
  Play();
  game.Step(2);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(heard.events, (std::vector<std::string>{"117"})) << "a play nobody asked about fails aloud";
}

TEST_F(Video, ReadyOnlyWhenTheSettingAllowsAndNoneIsShowing) {
  VideoOverlay::SetMode(VideoMode::Player);
  EXPECT_EQ(Ready(), "Y");
  Play();
  EXPECT_EQ(Ready(), "N");
  Play("Y;another-unit");  // a second request while one shows is ignored
  game.RunFor(1.0);
  harness::Tap(game, VideoOverlay::kCloseCentre);
  game.Step(2);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus", "focus", "100", "102"}));
  EXPECT_EQ(nlohmann::json::parse(heard.values[1]).at("network_placement_id"), "desktop-reward");
  EXPECT_EQ(Ready(), "Y");

  harness::TempDir dir;
  std::ofstream(dir.path / "settings.json") << R"({"videoAvailable": false, "videoSeconds": -3})";
  SettingsFile::Reload(dir.path.string());
  EXPECT_EQ(Ready(), "N");

  std::ofstream(dir.path / "settings.json") << R"({"videoSeconds": 4})";
  SettingsFile::Reload(dir.path.string());
  EXPECT_EQ(Ready(), "Y");
  Play();
  game.RunFor(4.1);
  EXPECT_TRUE(Overlay()->finished());

  // An impossible length falls back to the default.
  harness::Tap(game, VideoOverlay::kCloseCentre);
  std::ofstream(dir.path / "settings.json") << R"({"videoSeconds": 0})";
  SettingsFile::Reload(dir.path.string());
  Play();
  EXPECT_NEAR(Overlay()->remaining(), 15.0, 1e-9);
}

TEST_F(Video, TheGameBeneathStandsStill) {
  VideoOverlay::SetMode(VideoMode::Player);
  game.RunFor(3.0);  // bricks on the way down
  auto bricks = [this] {
    std::vector<glm::vec3> at;
    for (const auto& o : game->objects())
      if (!o->isDestroying() && o->activeInHierarchy() && o->tag == "Brick") at.push_back(o->transform().position());
    return at;
  };
  BrickController* wave = BrickController::Instance();
  ASSERT_NE(wave, nullptr);
  const auto held = bricks();
  ASSERT_FALSE(held.empty());
  const engine::TimeState frozen = game->time();
  const int stage = wave->stage;
  const StageState state = wave->state;
  const int updates = listener->updates, fixed = listener->fixedSteps, ticks = listener->ticks;

  Play();
  // Long enough for any brick to have reached the bottom line, had the game run on.
  game.RunFor(120.0);
  EXPECT_EQ(game->time().time, frozen.time);
  EXPECT_EQ(game->time().unscaledTime, frozen.unscaledTime);
  EXPECT_EQ(game->time().frameCount, frozen.frameCount);
  EXPECT_EQ(bricks(), held);
  EXPECT_EQ(listener->updates, updates);
  EXPECT_EQ(listener->fixedSteps, fixed);
  EXPECT_EQ(listener->ticks, ticks);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"no focus"}));

  harness::Tap(game, VideoOverlay::kCloseCentre);
  game.Step();
  EXPECT_EQ(wave->stage, stage);
  EXPECT_EQ(wave->state, state);
  // Time picks up where it stopped: a frame or two on, not two minutes.
  EXPECT_LT(game->time().time - frozen.time, 0.1);
  EXPECT_GT(listener->updates, updates);
  EXPECT_NE(bricks(), held) << "the bricks move again";
  ASSERT_GE(heard.events.size(), 2u);
  EXPECT_EQ(heard.events[1], "focus");
}

// The card over the frozen game, with the countdown and the close button, and the done mark once
// it has run out. With BB_PANEL_SHOTS set to a folder, both are written there as PNGs.
TEST_F(Video, TheCardCoversTheWholeFrame) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  VideoOverlay::SetMode(VideoMode::Player);
  game.Step(2);
  const auto gameCorner = screen.Pixel(360, 640);
  Play();
  game.RunFor(3.0);
  const auto card = screen.Pixel(360, 640);
  EXPECT_NE(card, gameCorner);
  const auto close = screen.Pixel(static_cast<int>(VideoOverlay::kCloseCentre.x), static_cast<int>(VideoOverlay::kCloseCentre.y));
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  if (dir) screen.display().SavePng((std::filesystem::path(dir) / "VideoOverlay.png").string());
  game.RunFor(13.0);
  const auto done = screen.Pixel(static_cast<int>(VideoOverlay::kCloseCentre.x), static_cast<int>(VideoOverlay::kCloseCentre.y));
  EXPECT_NE(close, done) << "the close button reads as done once the countdown has run out";
  if (dir) screen.display().SavePng((std::filesystem::path(dir) / "VideoOverlay_done.png").string());
  harness::Tap(game, VideoOverlay::kCloseCentre);
  game.Step(2);
  EXPECT_NE(screen.Pixel(360, 640), card);
}

// A player asks for a video through the game's one entry point and the desktop's overlay plays it:
// watched to the end and closed, the reward comes once; closed early, it does not.
TEST_F(Video, ThePlayerIsRewardedOnceForAWatchedVideoAndNotForAClosedOne) {
  VideoOverlay::SetMode(VideoMode::Player);
  GameData& data = PlayerManager::Instance().mPlayerData;
  auto toast = [] { return Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text; };
  int paid = 0;
  const int views = data.GetDailyAdsTimes();

  ADManager::PlayRewardVideo(ADType::DoubleScore, [&] { ++paid; });
  ASSERT_TRUE(Showing());
  game.RunFor(VideoOverlay::kDefaultSeconds + 1.0);
  EXPECT_EQ(paid, 0) << "nothing is paid while the video shows";
  harness::Tap(game, VideoOverlay::kCloseCentre);
  game.Step(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(data.GetDailyAdsTimes(), views + 1);
  game.RunFor(3.0);
  EXPECT_EQ(paid, 1);

  ADManager::PlayRewardVideo(ADType::DoubleScore, [&] { ++paid; });
  ASSERT_TRUE(Showing());
  game.RunFor(2.0);
  harness::Tap(game, VideoOverlay::kCloseCentre);
  game.Step(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(data.GetDailyAdsTimes(), views + 1);
  EXPECT_EQ(toast(), LocalManager::Instance().LocalText(LanguageID::string_no_ad_complete));
}

// A headless run with a video left open still ends on time: the run's clock goes on.
TEST(VideoRun, AHeadlessRunEndsWithAVideoOpen) {
  harness::TempDir dir;
  VideoOverlay::SetMode(VideoMode::Player);
  engine::RunOptions options;
  options.headless = true;
  options.seconds = 8.0;
  options.seed = 7;
  options.dataDir = dir.path.string();
  engine::Runner runner(options);
  RegisterGameTypes();
  engine::World& world = runner.world();
  struct Asker : engine::Behaviour {
    bool asked = false;
    void Update() override {
      if (!asked && gameObject().world().time().time > 2.0) {
        asked = true;
        Play();
      }
    }
  };
  engine::GameObject& o = world.CreateGameObject("asker");
  o.AddComponent<Asker>();
  world.DontDestroyOnLoad(o);
  ASSERT_TRUE(world.scenes().LoadScene("LoadScene"));
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_GE(world.time().runTime, 8.0 - 1e-6);
  EXPECT_LT(world.time().unscaledTime, 2.2);
  ASSERT_NE(world.GetSystem<VideoOverlay>(), nullptr);
  EXPECT_TRUE(world.GetSystem<VideoOverlay>()->showing());
  VideoOverlay::SetMode(std::nullopt);
}

}  // namespace
