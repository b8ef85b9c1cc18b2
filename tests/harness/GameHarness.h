#pragma once
// Boots the real game headless, from "LoadScene", on a seeded world with in-memory stores.
#include <functional>
#include <map>

#include "app/GameTypes.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "harness/TestWorld.h"
#include "play/GameController.h"
#include "turret/TankAttr.h"

namespace harness {

class GameHarness : public TestWorld {
 public:
  // Who plays: a player past the tutorial (the introduction read, the guided steps done), which is
  // what most tests want, or a new player who meets the tutorial first.
  enum class Player { Veteran, New };

  explicit GameHarness(uint64_t seed = 1234, Player player = Player::Veteran,
                       int64_t calendarStart = CalendarStart())
      : TestWorld(seed, calendarStart), player_(player) {
    // A new game starts on an empty bus, as a new process does: ids an earlier game in this process
    // made known would otherwise change what the start logs.
    LM::EventCenter::ClearData();
    RegisterGameTypes();
  }

  // Loads "LoadScene" and runs until "GameScene" is the active scene (at most `seconds`), then one
  // frame more so its behaviours have started. A veteran's profile gets the tutorial's keys and
  // today's spin taken first, unless a saved game in the data folder has its own.
  bool Boot(double seconds = 5.0) {
    bool spinTaken = false;
    if (player_ == Player::Veteran) {
      if (!engine::SaveStore::HasKey("mGuideTips")) engine::SaveStore::SetBool("mGuideTips", true);
      if (!engine::SaveStore::HasKey("mGuideIndex")) engine::SaveStore::SetInt("mGuideIndex", 9);
      // Today's free spin is taken, so the wheel does not cover the board in tests of other things.
      spinTaken = !engine::SaveStore::HasKey("mIsSpined");
      if (spinTaken) engine::SaveStore::SetBool("mIsSpined", true);
    }
    if (!(**this).scenes().LoadScene("LoadScene")) return false;
    if (!RunUntil([this] { return (**this).scenes().activeScene().name() == "GameScene"; }, seconds)) return false;
    // ... and offered already in this run, so a test's midnight brings no wheel over the board either.
    if (GameController* gc = GameController::Instance(); gc && spinTaken) gc->is_show_spin_in = true;
    Step();
    return true;
  }

  // Empties the board and places tanks of the given levels by cell (battle slots fighting), then
  // steps once; false when a tank could not be placed.
  bool PlaceTanks(const std::map<int, int>& levels) {
    TankController* board = TankController::Instance();
    if (!board) return false;
    for (int i = 0; i < TankController::kCells; ++i) {
      board->DestroyObj(i);
      PlayerManager::Instance().mPlayerData.RecycleTanks(i, false);
    }
    bool placed = true;
    for (auto [cell, level] : levels) {
      const TankState state = cell < TankController::kBattleCells ? TankState::Fighting : TankState::Normal;
      placed = board->CreateTank(level, cell, state, false) != nullptr && placed;
    }
    Step();
    return placed;
  }

  // The turrets in the battle slots stop firing (they leave the Fighting state), for tests of
  // things that a breaking brick would disturb.
  void HoldFire() {
    TankController* board = TankController::Instance();
    if (!board) return;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* tank = board->mTanks[static_cast<size_t>(i)].get();
      if (TankAttr* t = tank ? tank->GetComponent<TankAttr>() : nullptr) t->SetTankState(TankState::Normal);
    }
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    double end = (**this).time().runTime + seconds;
    while (!done()) {
      if ((**this).time().runTime >= end) return false;
      Step();
    }
    return true;
  }

 private:
  Player player_;
};

}  // namespace harness
