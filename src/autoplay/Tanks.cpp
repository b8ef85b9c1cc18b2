#include "autoplay/Tanks.h"

#include <algorithm>
#include <vector>

#include "autoplay/Finger.h"
#include "autoplay/Picture.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "play/Managers.h"
#include "turret/TankAttr.h"

using namespace engine;

namespace autoplay {

namespace {

int LevelAt(const TankController& board, int cell) {
  const auto& tank = board.GetTanks()[static_cast<size_t>(cell)];
  const TankAttr* attr = tank ? tank->GetComponent<TankAttr>() : nullptr;
  // Only tanks at rest on their cell can be picked up.
  if (!attr || (attr->GetTankState() != TankState::Normal && attr->GetTankState() != TankState::Fighting)) return 0;
  return attr->level;
}

// Five tanks of the table's top level fight: nothing bought or merged can make the battle stronger.
bool AtTheTop(const TankController& board) {
  for (int i = 0; i < TankController::kBattleCells; ++i) {
    if (LevelAt(board, i) < TankController::kMaxLevel) return false;
  }
  return true;
}

}  // namespace

bool Tanks::FillBattleSlot(const TankController& board) {
  const std::vector<int> empty = board.GetBattleEmptyIndex();
  if (empty.empty()) return false;
  int best = -1;
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (LevelAt(board, i) > 0 && (best < 0 || LevelAt(board, i) > LevelAt(board, best))) best = i;
  }
  if (best < 0) return false;
  finger_.DragCells(board, best, empty.front());
  return true;
}

bool Tanks::MergePair(const TankController& board) {
  // The lowest equal pair first: cheap merges keep the bench free. The tank lands on the lower
  // index, so a pair with one tank in a battle slot merges there.
  // Two battle tanks merge only when the bench can refill the slot this empties.
  bool benchHasTank = false;
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) benchHasTank |= LevelAt(board, i) > 0;
  int bestFrom = -1, bestTo = -1, bestLevel = TankController::kMaxLevel;
  for (int a = 0; a < TankController::kCells; ++a) {
    const int level = LevelAt(board, a);
    if (level == 0 || level >= TankController::kMaxLevel || level >= bestLevel) continue;
    for (int b = a + 1; b < TankController::kCells; ++b) {
      if (LevelAt(board, b) == level && (benchHasTank || b >= TankController::kBattleCells)) {
        bestFrom = b;
        bestTo = a;
        bestLevel = level;
        break;
      }
    }
  }
  if (bestFrom < 0) return false;
  finger_.DragCells(board, bestFrom, bestTo);
  picture_.Merging(bestTo, bestLevel + 1);
  return true;
}

bool Tanks::StrengthenBattle(const TankController& board) {
  int weakest = -1, strongest = -1;
  for (int i = 0; i < TankController::kBattleCells; ++i) {
    if (LevelAt(board, i) > 0 && (weakest < 0 || LevelAt(board, i) < LevelAt(board, weakest))) weakest = i;
  }
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (LevelAt(board, i) > 0 && (strongest < 0 || LevelAt(board, i) > LevelAt(board, strongest))) strongest = i;
  }
  if (weakest < 0 || strongest < 0 || LevelAt(board, strongest) <= LevelAt(board, weakest)) return false;
  finger_.DragCells(board, strongest, weakest);
  return true;
}

bool Tanks::QuickBuy(const TankController& board) {
  if (board.GetEmptyIndex().empty() || AtTheTop(board)) return false;
  // Tap only when some level on sale is affordable, as a player watching the score would.
  bool affordable = false;
  for (StoreModel& store : StoreManager::Instance().mTanksStore) {
    if (store.GetStatus() == StoreStatus::Buy && store.GetPrice() <= Data().GetSocre()) {
      affordable = true;
      break;
    }
  }
  if (!affordable) return false;
  const auto at = TouchPoint(finger_.world().Find(kQuickBuy), true);
  if (!at) return false;
  finger_.Tap(*at);
  return true;
}

bool Tanks::OpenBox(const TankController& board) {
  // Free boxes open by themselves; a tap opens one at once, or offers a video box's burst.
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (!board.mBoxs[static_cast<size_t>(i)] || board.GetTanks()[static_cast<size_t>(i)]) continue;
    finger_.Tap(Finger::CellOnScreen(board, i));
    finger_.Wait(0.6);  // the tank pops out of the box
    return true;
  }
  return false;
}

bool Tanks::SellLowTank(const TankController& board) {
  // Only a full bench with nothing to merge: the lowest tank, well below the best, makes room. Past the
  // last merge level every bench tank is spare (pairs merge and the battle takes its best first), and
  // an empty bench is where the gift boxes drop.
  const bool atTop = Data().GetMergeLevel() >= TankController::kMaxLevel;
  if (!atTop && !board.GetEmptyIndex().empty()) return false;
  int lowest = -1, top = 0;
  for (int i = 0; i < TankController::kCells; ++i) top = std::max(top, LevelAt(board, i));
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    const int level = LevelAt(board, i);
    if (level > 0 && (lowest < 0 || level < LevelAt(board, lowest))) lowest = i;
  }
  if (lowest < 0 || (!atTop && LevelAt(board, lowest) > top - 3)) return false;
  const auto bin = TouchPoint(finger_.world().Find("Trashcan"), false);
  if (!bin) return false;
  finger_.Drag(Finger::CellOnScreen(board, lowest), *bin);
  return true;
}

}  // namespace autoplay
