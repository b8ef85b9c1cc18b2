// The scripted player through whole simulated sessions: it makes progress without errors, and a
// seed replays a session exactly; and choices of its own: selling from a stuck bench, a look at the
// settings and the rules.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "autoplay/Autoplay.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "harness/GameHarness.h"
#include "runtime/GameObjectCenter.h"
#include "ui/UIPanelManager.h"

namespace {

// Everything a replay must reproduce: the save record, the board and every object on the field.
size_t StateHash() {
  const GameData& d = PlayerManager::Instance().mPlayerData;
  std::string s = fmt::format("{}|{}|{}|{:.4f}|{}|{}|{}|{}|{}|", d.GetSocre().ToString(), d.GetChips().ToString(),
                              d.GetKey(), d.GetCoins(), d.GetLevel(), d.GetStage(), d.GetMergeLevel(),
                              d.GetBoxTims(), d.mGoldRushTimes);
  for (int level : d.GetTanks()) s += fmt::format("{},", level);
  if (TankController* board = TankController::Instance()) {
    for (const auto& tank : board->GetTanks()) s += tank ? tank->name + ";" : "-;";
  }
  if (GameObjectCenter* center = GameObjectCenter::current()) {
    for (const auto* parent : {center->brickParent.get(), center->bulletParent.get()}) {
      if (!parent) continue;
      for (const engine::Transform* child : parent->children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        const glm::vec3 p = child->position();
        s += fmt::format("{}@{:.3f},{:.3f},{:.3f};", child->gameObject().name, p.x, p.y, p.z);
      }
    }
  }
  return std::hash<std::string>{}(s);
}

struct Outcome {
  size_t hash = 0;
  int level = 0;
  int mergeLevel = 0;
};

// Boots the game with the scripted player and plays `seconds` of simulated time.
Outcome PlaySession(uint64_t seed, double seconds, engine::LogCapture* log = nullptr) {
  harness::GameHarness game(seed);
  Autoplay::Create(*game, "");
  EXPECT_TRUE(game.Boot());
  game.RunFor(seconds);
  if (log) {
    for (const auto& line : log->lines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
  }
  const GameData& d = PlayerManager::Instance().mPlayerData;
  return {StateHash(), d.GetLevel(), d.GetMergeLevel()};
}

}  // namespace

TEST(Autoplay, ASeedReplaysTenMinutesExactlyAndAnotherSeedDoesNot) {
  const size_t first = PlaySession(7, 600.0).hash;
  EXPECT_EQ(PlaySession(7, 600.0).hash, first);
  EXPECT_NE(PlaySession(8, 600.0).hash, first);
}

TEST(Autoplay, AnHourOfPlayReachesTheSecondLevelWithoutErrors) {
  engine::LogCapture log;
  const Outcome hour = PlaySession(11, 3600.0, &log);
  EXPECT_GE(hour.level, 2);
  EXPECT_GT(hour.mergeLevel, 4);
}

// A bench full of lower tanks, no pair among them and no room to buy: the player sells its lowest
// tank through the bin and confirms the sale, as a person would.
TEST(Autoplay, ABenchStuckWithLowTanksSellsItsLowestThroughTheBin) {
  harness::GameHarness game(3);
  Autoplay::Create(*game, "");
  ASSERT_TRUE(game.Boot());
  game.HoldFire();
  GameData& d = PlayerManager::Instance().mPlayerData;
  PlayerManager::Instance().mPlayerInfo.SetGuideIndex(9);
  d.SetMergeLevel(15, false);
  TankController* board = TankController::Instance();
  for (int i = 0; i < TankController::kCells; ++i) {
    board->DestroyObj(i);
    d.RecycleTanks(i, false);
  }
  // Battle slots 11–15, the bench 1–10: every level once.
  for (int i = 0; i < TankController::kBattleCells; ++i) board->CreateTank(11 + i, i, TankState::Fighting, false);
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    board->CreateTank(i - TankController::kBattleCells + 1, i, TankState::Normal, false);
  }
  const int lowestCell = TankController::kBattleCells;  // holds level 1
  const engine::BigInteger score = d.GetSocre();
  ASSERT_TRUE(game.RunUntil([&] { return !board->GetTanks()[lowestCell]; }, 10.0));
  EXPECT_EQ(d.GetTanks()[lowestCell], 0);
  EXPECT_GT(d.GetSocre(), score);  // the refund
  for (int i = lowestCell + 1; i < TankController::kCells; ++i) EXPECT_TRUE(board->GetTanks()[i]) << "cell " << i;
}

// Five tanks of the top level fight and the bench is full of them: nothing can merge, so the player
// stops buying and sells from the bench, one confirmed sale after another, and the gift boxes that
// drop into the room are opened and sold in turn.
TEST(Autoplay, AtTheTopLevelTheBenchIsSoldOffSoGiftBoxesKeepComing) {
  harness::GameHarness game(3);
  Autoplay::Create(*game, "");
  ASSERT_TRUE(game.Boot());
  GameData& d = PlayerManager::Instance().mPlayerData;
  d.SetMergeLevel(TankController::kMaxLevel, false);
  std::map<int, int> full;
  for (int i = 0; i < TankController::kCells; ++i) full[i] = TankController::kMaxLevel;
  ASSERT_TRUE(game.PlaceTanks(full));
  TankController* board = TankController::Instance();
  // Free boxes come every 10 s into an empty cell (videos stand the clock still): with the bench kept
  // clear, they drop; with it full of top tanks, none could.
  std::vector<bool> boxAt(TankController::kCells, false);
  int boxes = 0;
  game.RunUntil([&] {
    for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
      const bool now = board->mBoxs[i].get() != nullptr;
      boxes += now && !boxAt[i] ? 1 : 0;
      boxAt[i] = now;
    }
    return false;
  }, 300.0);
  EXPECT_GE(boxes, 10);
}

// A panel that opens over another (a stage's result over the open shop) is answered first: the
// player taps what lies on top, never a covered button, and then goes on to close the shop.
TEST(Autoplay, APanelOverTheOpenShopIsAnsweredBeforeTheShop) {
  harness::GameHarness game(5);
  Autoplay::Create(*game, "");
  ASSERT_TRUE(game.Boot());
  UIPanelManager* panels = UIPanelManager::Instance();
  panels->ShowUI("ShopPanel", {});
  game.RunFor(0.5);
  panels->ShowUI("LevelFailedPanel", PanelArgs::Of(false));
  auto open = [&](const char* name) { return panels->GetPanel(name)->gameObject().activeInHierarchy(); };
  ASSERT_TRUE(game.RunUntil([&] { return !open("LevelFailedPanel"); }, 30.0)) << "the panel on top was left alone";
  EXPECT_TRUE(game.RunUntil([&] { return !open("ShopPanel"); }, 60.0)) << "the shop is closed after";
}

// Now and then the player looks at the settings, tries the sound switch and sets it back, and reads
// the rules; both pages are closed again and the sound is as it was.
TEST(Autoplay, LooksAtTheSettingsAndTheRulesAndLeavesTheSoundAsItWas) {
  harness::GameHarness game(5);
  Autoplay::Create(*game, "");
  ASSERT_TRUE(game.Boot());
  UIPanelManager* panels = UIPanelManager::Instance();
  auto open = [&](const char* name) { return panels->GetPanel(name)->gameObject().activeInHierarchy(); };
  const GameData& d = PlayerManager::Instance().mPlayerData;
  bool settings = false, help = false, silenced = false;
  // Videos stop the game's clock, not the run's: the second look may come after ten minutes of run.
  game.RunUntil([&] {
    settings |= open("SettingsPanel");
    help |= open("GameHelpPanel");
    silenced |= !d.GetAudio();
    return settings && help && !open("GameHelpPanel");
  }, 900.0);
  EXPECT_TRUE(settings && help) << "settings " << settings << ", help " << help;
  EXPECT_TRUE(silenced) << "the sound switch was never tried";
  EXPECT_TRUE(d.GetAudio());
  EXPECT_FALSE(open("SettingsPanel"));
  EXPECT_FALSE(open("GameHelpPanel"));
}
