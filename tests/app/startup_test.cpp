// Start-up: the global set-up before anything of the play scene, and one request for "GameScene".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/LoadController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "harness/WriteRefusal.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "runtime/GameObjectCenter.h"
#include "ui/Toast.h"

// Boots the game inside the test process and reads the captured log and the live objects to check
// the order of set-up, the single load of the play scene, the lookups of its registry and a run
// whose save cannot be written. Each test makes its own GameHarness, and a LogCapture has to exist
// before Boot to see the lines of the start. The last test hands one save folder through three
// games in turn: one writes it, one is refused and one reads it again.
TEST(Startup, SetupRunsFirstThenThePlaySceneLoadsOnce) {
  engine::LogCapture log;
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  std::vector<std::string> order;
  for (const auto& line : log.lines()) {
    for (const char* key : {">>>>>Setup PlayerManager", ">>>>>Setup LocalManager", "Scene \"LoadScene\" loaded",
                            "Scene \"GameScene\" loaded"}) {
      if (line.text.find(key) != std::string::npos) order.push_back(key);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{">>>>>Setup PlayerManager", ">>>>>Setup LocalManager",
                                             "Scene \"LoadScene\" loaded", "Scene \"GameScene\" loaded"}));
  EXPECT_TRUE(log.Contains(">>>>>今天凌晨时间:"));

  // The application object and the singletons' holder survive; the load controller does not.
  EXPECT_NE(game->Find("_LMLibraryKiln_"), nullptr);
  EXPECT_NE(game->Find("GlobalSingleton"), nullptr);
  EXPECT_EQ(game->FindObjectOfType<LoadController>(), nullptr);
}

// Loads the first scene by hand instead of booting, which stops at the moment the controller has
// made its request and the play scene is still loading. The handler is then called once more.
TEST(Startup, ASecondLoadedReportDoesNotRequestThePlaySceneAgain) {
  harness::GameHarness game;
  ASSERT_TRUE(game->scenes().LoadScene("LoadScene"));
  auto* controller = game->FindObjectOfType<LoadController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->LoadSuccess);
  ASSERT_TRUE(game->scenes().loading());
  engine::LogCapture log;
  controller->SceneDidLoaded(game->scenes().activeScene(), engine::LoadSceneMode::Single);
  EXPECT_FALSE(log.Contains("already loading"));  // no second request was made
  ASSERT_TRUE(game.RunUntil([&] { return !game->scenes().loading(); }, 5.0));
  // The capture began after the first request, so the one load counted here is the one that was
  // already under way.
  EXPECT_EQ(log.Count("Scene \"GameScene\" loaded"), 1);
}

TEST(Startup, ThePlaySceneRegistryHoldsItsAnchorsCamerasAndGems) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  GameObjectCenter* center = GameObjectCenter::current();
  ASSERT_NE(center, nullptr);
  EXPECT_TRUE(center->bulletParent);
  EXPECT_TRUE(center->goldRushBrickParent);
  ASSERT_TRUE(center->mainCamera);
  // Gem 20 has a picture of its own; 21 and 9, just outside the range of 10 to 20, both fall back
  // to that of gem 10.
  EXPECT_EQ(center->GetGemsSprById(20).path(), "UI/Sprite/gem_20");
  EXPECT_EQ(center->GetGemsSprById(21).path(), "UI/Sprite/gem_10");
  EXPECT_EQ(center->GetGemsSprById(9).path(), "UI/Sprite/gem_10");
  center->SetCamera2GoldRush();
  EXPECT_EQ(center->mainCamera->transform().position(), glm::vec3(158, 63, 43));
  center->SetCamera2Normal();
  EXPECT_EQ(center->mainCamera->transform().position(), glm::vec3(0, 63, 54));
}

TEST(Startup, ASaveThatCannotBeWrittenIsPlayedFromAndThePlayerIsToldOnce) {
  harness::TempDir folder("bb-startup");
  const std::filesystem::path& dir = folder.path;
  engine::BigInteger saved;
  {
    harness::GameHarness game;
    // The path must be set before Boot, which loads the save from it.
    game->app().persistentDataPath = dir.string();
    ASSERT_TRUE(game.Boot());
    PlayerManager::Instance().mPlayerData.AddScore(4321, false, false, false);
    saved = PlayerManager::Instance().mPlayerData.GetSocre();
    game->ReportQuit();
  }
  {
    // Declared before the game, so the refusal is in force when the save is first opened and, as
    // locals are destroyed in reverse order, outlasts the game.
    harness::WriteRefusal refusal(dir);
    engine::LogCapture log;
    harness::GameHarness game;
    game->app().persistentDataPath = dir.string();
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(PlayerManager::Instance().mPlayerData.GetSocre(), saved);
    ASSERT_TRUE(Toast::instance);
    EXPECT_TRUE(Toast::instance->isShowing);
    EXPECT_EQ(Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text,
              LocalManager::Instance().LocalText(LanguageID::string_progress_unsaved));
    PlayerManager::Instance().mPlayerData.AddScore(1000, false, false, false);
    // Ten seconds of play and a quit give the game more occasions to save, yet the message may
    // appear only once.
    game.RunFor(10.0);
    game->ReportQuit();
    EXPECT_EQ(log.Count("nothing of this run can be saved"), 1);
    EXPECT_LE(log.Count("Save database could not"), 1);
    EXPECT_FALSE(log.Contains("moved"));
  }
  {
    // The file holds what it held before the run that could not write.
    harness::GameHarness game;
    game->app().persistentDataPath = dir.string();
    ASSERT_TRUE(game.Boot());
    // The 1000 points added during the refused run must not be here.
    EXPECT_EQ(PlayerManager::Instance().mPlayerData.GetSocre(), saved);
    EXPECT_FALSE(Toast::instance->isShowing);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
