/*
 * Keeps the board's tank and box lists in step with the objects standing on the cell anchors.
 * Saved levels become pooled tanks through InitTanks and CreateTank, and DestroyObj sends a cell's
 * contents back. The lists are references to the caller's own vectors, so a change here shows
 * there at once, and both must hold kCells entries because most methods index them without
 * checking their size. Cells below kBattleCells are battle slots, the rest the bench.
 */
#include "board/BoardCells.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"

using namespace engine;

namespace {
// World-space bounds of a box collider, in any rotation.
bool BoundsContain(const BoxCollider& box, const glm::vec3& p) {
  // Takes the smallest axis-aligned box around the eight transformed corners. For a turned
  // collider this is larger than the collider itself: a square of side 2 turned by 45 degrees
  // reaches about 1.41 each way instead of 1.
  const Transform& t = box.transform();
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the side on x, y and z: i = 5 is binary 101, so plus x, minus y,
    // plus z.
    glm::vec3 corner = box.center + 0.5f * box.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    glm::vec3 w = t.TransformPoint(corner);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi));
}
}  // namespace

TankAttr* BoardCells::TankAt(int index) const {
  // An index outside the board and an empty cell both give null, so callers need no range check of
  // their own.
  if (index < 0 || index >= kCells || !mTanks[static_cast<size_t>(index)]) return nullptr;
  return mTanks[static_cast<size_t>(index)]->GetComponent<TankAttr>();
}

BoxController* BoardCells::BoxAt(int index) const {
  if (index < 0 || index >= kCells || !mBoxs[static_cast<size_t>(index)]) return nullptr;
  return mBoxs[static_cast<size_t>(index)]->GetComponent<BoxController>();
}

void BoardCells::InitTanks() {
  GameFactory* factory = Factory();
  for (auto& anchor : mBatterys) {
    if (!anchor) continue;
    // Works on a separate list, because reclaiming or destroying a child can change the anchor's
    // children during the loop.
    std::vector<Transform*> children = anchor->children();
    for (Transform* child : children) {
      TankAttr* tank = child->gameObject().GetComponent<TankAttr>();
      if (tank && factory) {
        factory->ReclaimTanksByLevel(tank->level, &child->gameObject());
      } else {
        Destroy(&child->gameObject());
      }
    }
  }
  // The old objects have just been given back, so the slots must let go of them before the saved
  // tanks are set out.
  for (auto& t : mTanks) t.Reset();
  // Held as a copy, since CreateTank writes to the saved data while this loop reads it. A level of
  // 0 or less means an empty cell.
  const std::vector<int> saved = Data().GetTanks();
  for (int i = 0; i < kCells && i < static_cast<int>(saved.size()); ++i) {
    if (saved[static_cast<size_t>(i)] > 0) CreateTank(saved[static_cast<size_t>(i)], i, StateOfCell(i), false);
  }
}

GameObject* BoardCells::CreateTank(int level, int index, TankState state, bool isAni) {
  if (index < 0 || index >= kCells || index >= static_cast<int>(mBatterys.size()) || !mBatterys[static_cast<size_t>(index)]) {
    Log::Error("TankController: no cell {} for a level {} tank", index, level);
    return nullptr;
  }
  // The level is recorded before an object is fetched, so the saved data has it even if the pool
  // gives none. The slot is simply overwritten further down, so the cell should be empty before
  // this is called.
  Data().AddTanks(level, index, false);
  GameFactory* factory = Factory();
  GameObject* tank = factory ? factory->GetTanksByLevel(level, true) : nullptr;
  if (!tank) return nullptr;
  tank->SetActive(true);
  ResetTankPostion(*tank, *mBatterys[static_cast<size_t>(index)], state);
  // Comes after the placement, which sets the final scale; the animation then restarts from 0.2
  // and grows back to that same scale.
  if (isAni) ShowTankScaleAnimation(*tank, state);
  mTanks[static_cast<size_t>(index)].Reset(tank);
  return tank;
}

void BoardCells::ResetTankPostion(GameObject& tank, Transform& parent, TankState state) {
  Transform& t = tank.transform();
  t.SetParent(&parent, false);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
  t.SetLocalScale(glm::vec3(state == TankState::Fighting ? 1.0f : 0.7f));
  if (TankAttr* attr = tank.GetComponent<TankAttr>()) attr->SetTankState(state);
}

void BoardCells::ShowTankScaleAnimation(GameObject& tank, TankState state) {
  Transform& t = tank.transform();
  // Ends a tween still running on this tank, or the two would both write its scale.
  Tweens::Kill(t);
  t.SetLocalScale(glm::vec3(0.2f));
  Tweens::Scale(t, state == TankState::Fighting ? 1.0f : 0.7f, 0.35f).SetEase(Ease::OutFlash).SetUpdate(true);
}

// Empties the cell's slots and returns the objects, but does not itself write the saved tank data;
// a caller that removes a tank for good must do that.
void BoardCells::DestroyObj(int index) {
  if (index < 0 || index >= kCells) return;
  auto& slot = mTanks[static_cast<size_t>(index)];
  if (slot) {
    TankAttr* tank = slot->GetComponent<TankAttr>();
    // The level selects the pool, so it must still be the one the tank was fetched with.
    if (GameFactory* factory = Factory(); factory && tank) factory->ReclaimTanksByLevel(tank->level, slot.get());
    slot.Reset();
  }
  auto& box = mBoxs[static_cast<size_t>(index)];
  if (box) {
    BoxController* ctrl = box->GetComponent<BoxController>();
    // The box's timer and tween are stopped before it goes back, so they cannot act on it once it
    // is pooled.
    if (ctrl) ctrl->StopTime();
    Tweens::Kill(box->transform());
    if (ctrl && ctrl->poolId == PoolId::Package_Purple) {
      // Played before the box is returned, while its position is still the cell's.
      PlayBoxEffect(PoolId::Effect_Box_Close, box->transform().position(), -2.8f, 0.4f, true);
    }
    GameFactory* factory = Factory();
    if (ctrl && factory) {
      factory->Reclaim(static_cast<int>(ctrl->poolId), box.get());
    } else {
      Destroy(box.get());
    }
    box.Reset();
  }
}

std::vector<int> BoardCells::GetEmptyIndex() const {
  std::vector<int> out;
  for (int i = kBattleCells; i < kCells; ++i) {
    if (!mTanks[static_cast<size_t>(i)] && !mBoxs[static_cast<size_t>(i)]) out.push_back(i);
  }
  return out;
}

std::vector<int> BoardCells::GetBattleEmptyIndex() const {
  std::vector<int> out;
  for (int i = 0; i < kBattleCells; ++i) {
    // Unlike the bench test, this looks only at tanks and does not ask about boxes.
    if (!mTanks[static_cast<size_t>(i)]) out.push_back(i);
  }
  return out;
}

int BoardCells::CellAt(const glm::vec3& world) const {
  for (int i = 0; i < kCells && i < static_cast<int>(mBatterys.size()); ++i) {
    if (!mBatterys[static_cast<size_t>(i)]) continue;
    const BoxCollider* box = mBatterys[static_cast<size_t>(i)]->gameObject().GetComponent<BoxCollider>();
    // Where the bounds of neighbouring cells overlap, the lowest index wins.
    if (box && BoundsContain(*box, world)) return i;
  }
  return -1;
}

int BoardCells::FirstFreeCell() const {
  for (int i = kBattleCells; i < kCells; ++i) {
    // Gives the same cell as the first entry of GetEmptyIndex.
    if (!mTanks[static_cast<size_t>(i)] && !mBoxs[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

void BoardCells::ShowNoPositionAnimation() {
  for (auto& bg : redBgs_) {
    if (!bg) continue;
    bg->SetEnabled(true);
    bg->Play("bg_1", 0.0f);
  }
}

void BoardCells::PlayBoxEffect(PoolId id, const glm::vec3& at, float y, float seconds, bool unscaled) {
  GameFactory* factory = Factory();
  GameObject* effect = factory ? factory->Get(static_cast<int>(id), true) : nullptr;
  if (!effect) return;
  GameObjectCenter* center = GameObjectCenter::current();
  effect->transform().SetParent(center && center->effParent ? center->effParent.get() : nullptr, false);
  effect->transform().SetLocalScale(glm::vec3(1.0f));
  // The world position is set after the parent, so the effect lands at the box's x and z wherever
  // that parent stands; the given y replaces the box's own height.
  effect->transform().SetPosition(glm::vec3(at.x, y, at.z));
  effect->SetActive(true);
  Ref<GameObject> held(effect);
  Ref<GameFactory> owner(factory);
  Tweens::DelayedCall(
      seconds,
      [held, owner, id] {
        // Both are tested because the effect or the factory may be gone by the time the delay
        // ends.
        if (held && owner) owner->Reclaim(static_cast<int>(id), held.get());
      },
      unscaled);
}
