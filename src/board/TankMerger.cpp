/*
 * Carries out merges, whether the player drops one tank on another or the scan of the bench finds
 * an equal pair. Both routes play a tween and join in MergeAnimationCompelete, which updates the
 * record, reclaims the two tanks and creates the next level in the surviving cell. The action
 * passed along then does what differs: MergeReward for a drop, or releasing the mIsAutoMerging
 * lock for an automatic merge. Callers check beforehand that the levels match and lie below the
 * maximum.
 */
#include "board/TankMerger.h"

#include <string>

#include "audio/Haptics.h"
#include "audio/LMSound2D.h"
#include "board/BoardCells.h"
#include "board/BoardGuide.h"
#include "board/StoreManager.h"
#include "data/EventRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "net/Platform.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"

using namespace engine;

// Both tanks must exist. Each is put on the target cell in the Merge state, which bars it from
// further drag steps and from the automatic scan.
void TankMerger::MergeTank(int from, int index, GameObject& dragged, int level, std::function<void()> action) {
  GameObject& other = *cells_.mTanks[static_cast<size_t>(index)];
  Transform& cell = *cells_.mBatterys[static_cast<size_t>(index)];
  BoardCells::ResetTankPostion(dragged, cell, TankState::Merge);
  BoardCells::ResetTankPostion(other, cell, TankState::Merge);
  // Join runs beside the step appended before it: the tanks part to -1 and 1 in 0.2 s and close
  // again in 0.2 s, so the merge completes after 0.4 s.
  Tweens::CreateSequence()
      .Append(Tweens::LocalMoveX(dragged.transform(), -1.0f, 0.2f))
      .Join(Tweens::LocalMoveX(other.transform(), 1.0f, 0.2f))
      .Append(Tweens::LocalMoveX(dragged.transform(), 0.0f, 0.2f))
      .Join(Tweens::LocalMoveX(other.transform(), 0.0f, 0.2f))
      .AppendCallback([this, from, index, level, action] { MergeAnimationCompelete(from, index, level, false, action); })
      .SetTarget(owner_);
}

void TankMerger::MergeAnimationCompelete(int index1, int index2, int level, bool isAuto, std::function<void()> action) {
  Data().MergeTanks(index1, index2, false);
  GameFactory* factory = Factory();
  // Both slots are emptied before CreateTank fills index2. Level-4 tanks from cells 7 and 2,
  // passed in that order, leave cell 7 empty and a level-5 tank in cell 2.
  for (int i : {index1, index2}) {
    auto& slot = cells_.mTanks[static_cast<size_t>(i)];
    if (slot && factory) factory->ReclaimTanksByLevel(level, slot.get());
    slot.Reset();
  }
  GameObject* tank = cells_.CreateTank(level + 1, index2, BoardCells::StateOfCell(index2), true);
  GameController* gc = GameController::Instance();
  GameFactory* effects = gc ? gc->gameDestoryFactory.get() : nullptr;
  if (tank && effects) {
    if (GameObject* effect = effects->Get(static_cast<int>(PoolId::Effect_Merge_Succ), true)) {
      effect->transform().SetParent(&tank->transform(), false);
      effect->transform().SetLocalPosition(glm::vec3(0.0f));
      effect->transform().SetLocalScale(glm::vec3(1.0f));
      effect->SetActive(true);
      // The effect or its factory may be gone when the three seconds are up, so both are held as
      // Refs and tested before the reclaim.
      Ref<GameObject> held(effect);
      Ref<GameFactory> owner(effects);
      owner_.Invoke("MergeEffect", [held, owner] {
        if (held && owner) owner->Reclaim(static_cast<int>(PoolId::Effect_Merge_Succ), held.get());
      }, 3.0f);
    }
  }
  // An automatic merge can finish while the player drags another tank, so it must not end that
  // drag or advance the guide.
  if (!isAuto) {
    if (endDrag_) endDrag_();
    GuideManager::Instance().Next();
  }
  if (action) action();
  LMSound2D::PlayEffectOneShot("merge_success", 1.0f);
}

void TankMerger::MergeReward(int type, int level, int cell) {
  if (type == 2) {
    Log::Info(">>>>>完成拖动->合成，合成完成");
    StoreManager::Instance().ShowMergeMoreLevelPanel(level + 1, cell);
  } else {
    Log::Info(">>>>>完成拖动->合成，升级合成完成，弹出升级提示框");
    RaiseMergeLevel(level);
  }
  EventRecord::CompleteMerge();
  Haptics::Vibrate();
  guide_.CheckGuide();
}

void TankMerger::RaiseMergeLevel(int level) {
  // Here level is that of the two merged tanks: a pair of 5s sets the merge level to 6.
  Data().SetMergeLevel(level + 1, false);
  // The level-up panel releases the level's elite when it closes.
  ShowPanel("MergeLevelUpPanel");
  Platform::EventTrigger("Merge_lv_" + std::to_string(level + 1));
  LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);
}

bool TankMerger::IsTankCanAutoMegre(const TankAttr* tank) const {
  if (!tank) return false;
  const TankState s = tank->GetTankState();
  return (s == TankState::None || s == TankState::Normal || s == TankState::SpeedUP) && tank->level < BoardCells::kMaxLevel;
}

void TankMerger::CheckAutoMerge() {
  BuffController* buffs = BuffController::Instance();
  // One automatic merge runs at a time; the flag stays set from the choice of a pair until its
  // completion callback.
  if (!buffs || !buffs->autoMerge || GameController::IsGamePaused() || mIsAutoMerging) return;
  if (Time::time() - mAutoMergeCD <= 1.0f) return;
  mIsAutoMerging = true;
  for (int a = BoardCells::kBattleCells; a < BoardCells::kCells; ++a) {
    TankAttr* first = cells_.TankAt(a);
    if (!IsTankCanAutoMegre(first)) continue;
    // Takes the first match and keeps the result in cell a. With level 3 in cells 5 and 9 and
    // level 2 in cell 6, the tank from 9 flies to 5.
    for (int b = BoardCells::kBattleCells; b < BoardCells::kCells; ++b) {
      TankAttr* second = cells_.TankAt(b);
      if (b == a || !IsTankCanAutoMegre(second) || second->level != first->level) continue;
      // Marked before the tween starts, so the player can neither pick up these tanks nor drop
      // another on them.
      first->SetTankState(TankState::AutoMerge);
      second->SetTankState(TankState::AutoMerge);
      mAutoMergeCD = Time::time();
      AutoMerge(a, b, first->level);
      return;
    }
  }
  mIsAutoMerging = false;
}

void TankMerger::AutoMerge(int a, int b, int level) {
  Transform& mover = cells_.mTanks[static_cast<size_t>(b)]->transform();
  const glm::vec3 to = cells_.mTanks[static_cast<size_t>(a)]->transform().position();
  Tweens::CreateSequence()
      .Append(Tweens::Move(mover, to, 0.2f))
      .AppendCallback([this, a, b, level] {
        // The indices are passed in reverse because the second one receives the new tank, and a is
        // the cell flown to.
        MergeAnimationCompelete(b, a, level, true, [this, level] {
          mIsAutoMerging = false;
          // With a merge level of 6, a pair of 5s raises nothing, while a pair of 6s raises it to
          // 7.
          if (Data().GetMergeLevel() < level + 1) RaiseMergeLevel(level);
        });
      })
      .SetTarget(owner_);
}
