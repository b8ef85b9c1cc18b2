/*
 * Chooses which hint, if any, the board's present state calls for. CheckGuide first ends the hint
 * on show, unless it is the Ballistic one, then tries merge, purchase and battle in that order.
 * Each test needs no hint to be showing, so an earlier one that starts holds back the later ones.
 */
#include "board/BoardGuide.h"

#include <algorithm>

#include "board/BoardCells.h"
#include "data/PlayerInfo.h"
#include "guide/GuideManager.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"

void BoardGuide::CheckGuide() {
  if (GameController::IsGamePaused() || Info().GetGuideIndex() <= GuideManager::kLastStep) return;
  GuideManager& guide = GuideManager::Instance();
  if (guide.ShowingGuide() != GuideIndex::Ballistic) guide.EndedGuide();
  CheckNeedGuideMerge();
  CheckGuideBuy();
  CheckNeedGuideBattle();
}

void BoardGuide::CheckNeedGuideMerge() {
  GuideManager& guide = GuideManager::Instance();
  BuffController* buffs = BuffController::Instance();
  if (Data().GetMergeLevel() <= 4 && cells_.FirstFreeCell() < 0 && guide.ShowingGuide() == GuideIndex::None &&
      !(buffs && buffs->autoMerge)) {
    guide.StartMegre();
  }
}

void BoardGuide::CheckGuideBuy() {
  if (Data().GetMergeLevel() > 4) return;
  // Each check restarts the five seconds: checks at 0 and 3 seconds bring the hint at 8, not at 5.
  owner_.CancelInvoke("StartGuideBuy");
  owner_.Invoke("StartGuideBuy", [] {
    // A hint that comes due while the game is paused (the gold rush) is dropped, as the check is.
    GuideManager& guide = GuideManager::Instance();
    if (!GameController::IsGamePaused() && guide.ShowingGuide() == GuideIndex::None) guide.StartBuy();
  }, 5.0f);
}

void BoardGuide::CheckNeedGuideBattle() {
  GuideManager& guide = GuideManager::Instance();
  PlayerInfo& info = Info();
  const bool idle = guide.ShowingGuide() == GuideIndex::None;
  // With five battle slots and ten on the bench, at most 4 and 9 free means at least one tank
  // fights and at least one bench cell is taken.
  if (!info.GetGuideBattle1() && idle && cells_.GetBattleEmptyIndex().size() <= 4 && cells_.GetEmptyIndex().size() <= 9) {
    // The flag is saved before the lesson starts, so it is not offered twice.
    info.SetGuideBattle1(true);
    guide.StartBattle1();
  } else if (info.GetGuideBattle1() && !info.GetGuideBattle2() && idle) {
    // The starting values are the extremes, so an empty bench stays at 0 and never triggers the
    // lesson. Battle levels 3 and 5 with a bench tank of 4 give 3 < 4, and it starts.
    int lowestBattle = BoardCells::kMaxLevel, highestBench = 0;
    for (int i = 0; i < BoardCells::kCells; ++i) {
      const TankAttr* tank = cells_.TankAt(i);
      if (!tank) continue;
      if (i < BoardCells::kBattleCells) lowestBattle = std::min(lowestBattle, tank->level);
      else highestBench = std::max(highestBench, tank->level);
    }
    if (lowestBattle < highestBench) {
      info.SetGuideBattle2(true);
      guide.StartBattle2();
    }
  }
}
