// The back key and the window's close button in the running game: Escape closes the top panel the way
// its own close button does, leaves a panel without a way out alone, and with no panel open asks
// whether to quit; Yes quits, No (or Escape again) plays on; closing the window asks too, unless nobody
// could answer; a headless run that ends never asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/BackKey.h"
#include "app/GameTypes.h"
#include "autoplay/Autoplay.h"
#include "data/PlayerManager.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "harness/TempDir.h"
#include "panels/OfflineRewardPanel.h"
#include "panels/QuitDialog.h"
#include "play/GameController.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"

namespace {

class Back : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    key = game->FindObjectOfType<BackKey>();
    ASSERT_NE(key, nullptr);
  }

  void Escape() {
    harness::Fingers(game).PushKey(engine::KeyCode::Escape);
    game.RunFor(0.6);  // every entrance and exit has ended
  }
  UIPanelBase& Open(const char* name) {
    UIPanelManager::Instance()->ShowUI(name, PanelArgs{});
    game.RunFor(0.6);
    UIPanelBase* panel = UIPanelManager::Instance()->GetPanel(name);
    EXPECT_TRUE(panel && panel->IsOpen()) << name;
    return *panel;
  }
  static bool Shown(const UIPanelBase& panel) { return panel.gameObject().activeSelf(); }
  void Answer(const char* button) {
    ASSERT_NE(key->asking(), nullptr);
    harness::Tap(game, harness::Centre(*key->asking()->transform().Find(std::string("content/bg/") + button)));
    game.RunFor(0.6);
  }
  bool Quitting() { return game->app().quitRequested; }

  harness::GameHarness game;
  BackKey* key = nullptr;
};

// Two panels open: Escape closes the top one, then the other, then asks; the question pauses the game
// and Escape again takes it away and resumes. With BB_PANEL_SHOTS set it writes quit_dialog_<LANG>.png.
TEST_F(Back, EscapeClosesTheTopPanelThenAsks) {
  harness::ShotsIfAsked shots(game);
  ASSERT_TRUE(shots.ok());
  UIPanelBase& combat = Open("CombatPanel");
  UIPanelBase& shop = Open("ShopPanel");
  Escape();
  EXPECT_FALSE(Shown(shop));
  EXPECT_TRUE(Shown(combat));
  EXPECT_EQ(key->asking(), nullptr);
  Escape();
  EXPECT_FALSE(Shown(combat));
  EXPECT_EQ(key->asking(), nullptr);
  // The pages that stop the game close the same way, and the game goes on.
  for (const char* name : {"SettingsPanel", "GameHelpPanel"}) {
    UIPanelBase& page = Open(name);
    Escape();
    EXPECT_FALSE(Shown(page)) << name;
    EXPECT_EQ(key->asking(), nullptr) << name;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << name;
  }

  Escape();
  ASSERT_NE(key->asking(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(key->asking()->transform().GetSiblingIndex(), UIPanelManager::Instance()->transform().childCount() - 1)
      << "above every panel";
  shots.Save("quit_dialog");
  // A panel the game opens meanwhile stays under the question.
  UIPanelManager::Instance()->ShowUI("StageRewardPanel", PanelArgs{});
  game.Step(2);
  EXPECT_EQ(key->asking()->transform().GetSiblingIndex(), UIPanelManager::Instance()->transform().childCount() - 1);
  UIPanelManager::Instance()->HideUI("StageRewardPanel");
  Escape();
  EXPECT_EQ(key->asking(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Quitting());
}

// The key takes the panel's own way out, so it pays what that way pays: the offline reward taken plain.
TEST_F(Back, EscapeTakesThePanelsOwnWayOut) {
  GameController& gc = *GameController::Instance();
  const engine::BigInteger offered = TankConfig::Instance().GetTotalDamage() * 100;
  ASSERT_GT(offered, 0);
  gc.offline_reward = offered;
  gc.is_offline_reward = true;  // the prompt check offers it within a second
  auto* offline = UIPanelManager::Instance()->GetPanel<OfflineRewardPanel>();
  ASSERT_NE(offline, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return offline->IsOpen(); }, 3.0));
  game.RunFor(0.6);
  GameData& data = PlayerManager::Instance().mPlayerData;
  const engine::BigInteger before = data.GetSocre();
  Escape();
  EXPECT_FALSE(Shown(*offline));
  EXPECT_EQ(data.GetSocre() - before, offered);
  EXPECT_FALSE(gc.is_offline_reward);
  EXPECT_EQ(key->asking(), nullptr);
}

// A panel whose only ways out are the player's choices keeps them: the key neither closes it nor asks.
TEST_F(Back, APanelWithoutAWayOutKeepsTheKey) {
  for (const char* name : {"StageRewardPanel", "SpinPanel"}) {
    SCOPED_TRACE(name);
    UIPanelBase& panel = Open(name);
    Escape();
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(key->asking(), nullptr);
    panel.HideUI();
    game.RunFor(0.6);
  }
}

TEST_F(Back, YesQuitsAndNoPlaysOn) {
  Escape();
  Answer("no");
  EXPECT_EQ(key->asking(), nullptr);
  EXPECT_FALSE(Quitting());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Escape();
  Answer("yes");
  EXPECT_TRUE(Quitting());
}

// The window's close button asks, over a panel too; closing it again while asked is the answer. Under
// a video or with the autoplay at the controls it quits at once.
TEST_F(Back, TheWindowsCloseButtonAsksWhenSomeoneCanAnswer) {
  UIPanelBase& shop = Open("ShopPanel");
  engine::Application::RequestQuit();
  EXPECT_FALSE(Quitting());
  game.RunFor(0.6);
  ASSERT_NE(key->asking(), nullptr);
  EXPECT_TRUE(Shown(shop));
  engine::Application::RequestQuit();
  EXPECT_TRUE(Quitting());

  game->app().quitRequested = false;
  Answer("no");
  game->SetSuspended(true);
  engine::Application::RequestQuit();
  EXPECT_TRUE(Quitting()) << "under a video";
  game->SetSuspended(false);

  game->app().quitRequested = false;
  Autoplay::Create(*game, "");
  UIPanelManager::Instance()->HideAllPanel();
  game.RunFor(0.6);
  key->OnBackKey();
  EXPECT_EQ(key->asking(), nullptr) << "nobody to ask";
  engine::Application::RequestQuit();
  EXPECT_TRUE(Quitting());
}

// The game's own start makes the autoplay before the scene with the back key loads: nobody is asked
// then either.
TEST(BackAutoplay, AnAutoplayMadeBeforeTheSceneQuitsAtOnce) {
  harness::GameHarness game;
  Autoplay::Create(*game, "");
  ASSERT_TRUE(game.Boot());
  ASSERT_NE(game->FindObjectOfType<BackKey>(), nullptr);
  engine::Application::RequestQuit();
  EXPECT_TRUE(game->app().quitRequested);
}

// A headless run ends when its time is up, with the back key in the scene and nobody asked.
TEST(BackHeadless, ARunThatEndsNeverAsks) {
  harness::TempDir dir;
  engine::RunOptions options;
  options.headless = true;
  options.seconds = 3.0;
  options.seed = 3;
  options.dataDir = dir.path.string();
  engine::Runner runner(options);
  RegisterGameTypes();
  engine::World& world = runner.world();
  ASSERT_TRUE(world.scenes().LoadScene("LoadScene"));
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(world.scenes().activeScene().name(), "GameScene");
  EXPECT_NE(world.FindObjectOfType<BackKey>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<QuitDialog>(true), nullptr);
}

}  // namespace
