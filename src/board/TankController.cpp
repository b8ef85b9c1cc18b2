/*
 * Turns touch and mouse input into drags of tanks between cells and decides at release whether a
 * tank is sold, merged, swapped, moved or sent home. Update calls one drag step per frame;
 * BeginDrag fills the drag fields, MovedDrag follows the pointer, and DragFinish judges the drop
 * from the start and target cells. A new drag is refused while those fields are held, so an
 * outcome has to end in ClearDrag. A merge gets there only when its animation completes, and a
 * sale only when RecycleTank is called.
 */
#include "board/TankController.h"

#include <algorithm>

#include "board/StoreManager.h"
#include "config/GameConfig.h"
#include "data/EventRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "util/GameTools.h"

using namespace engine;

void TankController::OnAwake() {
  // The guide points at the cells' anchors, a turret sizes its bullet pool by its peers in the
  // battle slots, a box that opens itself leaves its tank here and the store's purchases land here;
  // all of them reach this board while it lives.
  Ref<TankController> self(this);
  // These hooks are static and can be called after the board is gone, so they capture a Ref and
  // test it before touching a member.
  GuideManager::Instance().cellAnchor = [self](int cell) -> Transform* {
    if (!self || cell < 0 || cell >= static_cast<int>(self->mBatterys.size())) return nullptr;
    return self->mBatterys[static_cast<size_t>(cell)].get();
  };
  TankAttr::battleTurretsOfLevel = [self](int level) {
    int turrets = 0;
    for (int i = 0; self && i < kBattleCells; ++i) {
      const TankAttr* tank = self->cells_.TankAt(i);
      turrets += tank && tank->level == level ? 1 : 0;
    }
    return turrets;
  };
  BoxController::openOnBoard = [self](int cell, BoxType type) {
    if (self) self->OpenNormalBox(cell, type);
  };
  StoreManager::placeTank = [self](int level, int cell, bool isAni) {
    if (self) self->CreateTank(level, cell, TankState::Normal, isAni);
  };
  StoreManager::checkBoardGuide = [self] {
    if (self) self->CheckGuide();
  };
  InvokeRepeating("CheckAutoMerge", [this] { CheckAutoMerge(); }, 0.0f, 1.0f);
  InvokeRepeating("CheckRepeat", [this] { CheckRepeat(); }, 0.0f, 0.1f);
  // A period of zero or less would check every frame; a broken value keeps at least a second.
  const GameConfig& cfg = GameConfig::Values();
  const float normal = static_cast<float>(std::max(1, cfg.box_normal_time));
  const float ads = static_cast<float>(std::max(1, cfg.box_ads_time));
  // The period is passed as the first delay too, so the first box waits a full period instead of
  // dropping at once.
  InvokeRepeating("CheckCreateBox", [this] { CheckCreateBox(); }, normal, normal);
  InvokeRepeating("CheckCreateAdsBox", [this] { CheckCreateAdsBox(); }, ads, ads);
}

void TankController::Start() {
  cells_.InitTanks();
  // A game left in the middle of the guided steps shows its step again.
  GuideManager::Instance().ResumeSequence();
  CheckGuide();
}

// The slide home and the merge sequences carry this board as their target. The merge callbacks use
// the merger stored inside the board, so they must not run after it is destroyed.
void TankController::OnDestroy() { Tweens::Kill(static_cast<const void*>(this)); }

// ---- input ----

void TankController::Update() {
  // The branches are exclusive and a press is tested first, so a frame runs at most one drag step.
  // A resting finger triggers nothing unless the mouse button also reads as held.
  const bool touched = Input::touchCount() > 0;
  const TouchPhase phase = touched ? Input::GetTouch(0).phase : TouchPhase::Stationary;
  if (Input::GetMouseButtonDown(0) || (touched && phase == TouchPhase::Began)) {
    BeginDrag();
  } else if (Input::GetMouseButton(0) || (touched && phase == TouchPhase::Moved)) {
    MovedDrag();
  } else if (Input::GetMouseButtonUp(0) || (touched && phase == TouchPhase::Ended)) {
    EndedDrag();
  } else if (touched && phase == TouchPhase::Canceled) {
    CanceledDrag();
  }
}

// The zero vector means no camera, no pointer or no surface hit, and callers test for it before
// using the point. The layer mask is 1 << 10 for a drag's start and 1 << 8 for its movement. The
// hit is returned turned into the board's axes, so callers apply TransformDirection to get the
// world point back.
glm::vec3 TankController::GetPosition(bool isten) const {
  glm::vec2 screen;
  Camera* camera = Camera::main();
  if (!camera || !Input::PrimaryPointer(screen)) return glm::vec3(0.0f);
  const Ray ray = camera->ScreenPointToRay(screen);
  auto hit = Physics::Raycast(ray.origin, ray.direction, 1000.0f, 1 << (isten ? kBeginLayer : kMoveLayer));
  if (!hit) return glm::vec3(0.0f);
  return transform().InverseTransformDirection(hit->point);
}

void TankController::UpdateTargetIndex(const glm::vec3& point) {
  mTargetIndex = cells_.CellAt(transform().TransformDirection(point));
}

// Walks all markers, so when the target goes from cell 3 to cell 4 the same call stops one and
// starts the other. Passing false stops them all, whatever the target is.
void TankController::UpdateTargetAnimation(bool drag) {
  for (int i = 0; i < static_cast<int>(mLights.size()); ++i) {
    TargetAttr* light = mLights[static_cast<size_t>(i)].get();
    if (!light) continue;
    if (drag && i == mTargetIndex) {
      light->StartAnimation();
    } else {
      light->EndedAniamtion();
    }
  }
}

bool TankController::CheckGuiRaycastObjects() {
  glm::vec2 screen;
  EventSystem* events = EventSystem::current();
  return events && Input::PrimaryPointer(screen) && events->IsPointerOverUi(screen);
}

// Looks through the whole list of UI hits, so the bin counts even when another element lies over
// it.
bool TankController::CheckCanRecycle() {
  glm::vec2 screen;
  EventSystem* events = EventSystem::current();
  if (!events || !Input::PrimaryPointer(screen)) return false;
  events->RaycastAll(screen, uiHits_);
  return std::any_of(uiHits_.begin(), uiHits_.end(),
                     [](const RaycastResult& r) { return r.gameObject && r.gameObject->CompareTag("Trashcan"); });
}

// Guards each step after BeginDrag. A dropped merge keeps the drag fields set while its animation
// runs, and the Merge state is what stops the pointer from moving or dropping that tank again.
bool TankController::IsCanMoveDrag() const {
  return mDragTank && mDragTransform && mDragTank->GetTankState() != TankState::Merge && Time::timeScale() > 0.0f;
}

std::string TankController::DragPriceText() const { return mDragStore ? mDragStore->GetBasePrise().ToString() : "0"; }

// ---- dragging ----

void TankController::BeginDrag() {
  if (CheckGuiRaycastObjects() || !IsCanBeginDrag()) return;
  const glm::vec3 point = GetPosition(true);
  if (point == glm::vec3(0.0f)) return;
  UpdateTargetIndex(point);
  TankAttr* tank = cells_.TankAt(mTargetIndex);
  // A tank in AutoMerge is already part of a running merge that will reclaim it, so it cannot be
  // picked up.
  if (tank && tank->GetTankState() != TankState::AutoMerge) {
    Log::Info(">>>>>开始拖动");
    UpdateTargetAnimation(true);
    mIsDrag = true;
    mDragTransform.Reset(&tank->gameObject());
    mDragTank.Reset(tank);
    mStartIndex = mTargetIndex;
    mDragStore = StoreManager::Instance().GetStore(tank->level);
    mDragTransform->transform().SetPosition(transform().TransformDirection(point) + glm::vec3(0.0f, 2.0f, 0.0f));
    // The DragIng state also keeps the automatic merge from choosing the tank while the player
    // holds it.
    tank->SetTankState(TankState::DragIng);
  } else if (!tank && mTargetIndex >= 0 && mBoxs[static_cast<size_t>(mTargetIndex)]) {
    // With no tank in the cell, a press on a box is a tap and no drag starts.
    boxes_.TapBox(mTargetIndex);
  }
}

void TankController::MovedDrag() {
  if (!IsCanMoveDrag()) return;
  const glm::vec3 point = GetPosition(false);
  if (point == glm::vec3(0.0f)) {
    Log::Error(">>>>>拖动时，识别手指点失败");
    return;
  }
  UpdateTargetIndex(point);
  UpdateTargetAnimation(true);
  mDragTransform->transform().SetPosition(transform().TransformDirection(point) + glm::vec3(0.0f, 2.0f, 0.0f));
  // The false marks the drag as still running; DragFinish sends the same event with true.
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateTankLocation, CheckCanRecycle(), false, DragPriceText());
}

void TankController::EndedDrag() {
  if (!IsCanMoveDrag()) return;
  Log::Info(">>>>>结束拖动");
  DragFinish();
}

void TankController::CanceledDrag() {
  if (!IsCanMoveDrag()) return;
  Log::Info(">>>>>取消拖动");
  DragFinish();
}

// Tests the drop in order: the bin, then an unusable cell (none, the start cell or one with a
// box), then an occupied cell, then an empty one. Below guide index 9 the bin is ignored and the
// drop is judged by its cell alone.
void TankController::DragFinish() {
  if (!IsCanMoveDrag()) return;
  const bool overBin = CheckCanRecycle();
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateTankLocation, overBin, true, DragPriceText());
  // Selling waits for the recycle panel's answer; without that panel the tank simply goes home.
  if (overBin && Info().GetGuideIndex() >= 9) {
    if (!HasPanel("RecyclePanel")) {
      BackTank();
      return;
    }
    Log::Info(">>>>>完成拖动->回收");
    // The drag stays held here, because RecycleTank still needs its start cell, tank and price.
    ShowPanel("RecyclePanel", PanelArgs::Of(mDragTank->level, mDragStore ? mDragStore->GetBasePrise() : BigInteger(0)));
    CheckGuide();
    return;
  }
  const int target = mTargetIndex;
  if (target < 0 || target == mStartIndex || mStartIndex < 0 || mBoxs[static_cast<size_t>(target)]) {
    Log::Info(">>>>>完成拖动->返回");
    BackTank();
    return;
  }
  const GuideIndex guide = GuideManager::Instance().GetGuide();
  if (TankAttr* other = cells_.TankAt(target)) {
    const int level = mDragTank->level;
    if (other->GetTankState() == TankState::AutoMerge) {
      Log::Info(">>>>>完成拖动(目标正在自动合成中)->返回");
      BackTank();
    } else if (other->level == level && level < kMaxLevel) {
      // With a merge level of 5, two level-4 tanks are ordinary and lead to reward type 2. Two
      // level-5 tanks make the first level 6 and lead to type 1, which raises the merge level.
      const bool ordinary = other->level < Data().GetMergeLevel();
      // The offer of more levels goes to the cell the drag points at when the merge is done.
      UpdateTargetAnimation(false);
      // The drag is not cleared here; the merger does that through its endDrag callback once the
      // new tank stands.
      merger_.MergeTank(mStartIndex, target, *mDragTransform, level,
                        [this, ordinary, level] { merger_.MergeReward(ordinary ? 2 : 1, level, mTargetIndex); });
    } else if (other->level == level) {
      GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_max_level_merge), 1.2f);
      Log::Info(">>>>>完成拖动->合成，已是最高等级，不能合成");
      BackTank();
    } else if (guide == GuideIndex::Merge) {
      Log::Info(">>>>>完成拖动，引导合成期间不能交换->返回");
      BackTank();
    } else {
      Log::Info(">>>>>完成拖动->交换");
      ChangeTank();
      CheckGuide();
    }
    return;
  }
  // The Merge step accepts no plain move. Battle1 accepts an empty cell only among the battle
  // slots, so cell 3 takes the tank while cell 7 sends it home.
  if (guide == GuideIndex::Merge) {
    Log::Info(">>>>>完成拖动，引导合成期间不能移动->返回");
    BackTank();
  } else if (guide == GuideIndex::Battle1 && target >= kBattleCells) {
    Log::Info(">>>>>完成拖动，引导上阵期间不能随便移动->返回");
    BackTank();
  } else {
    Log::Info(">>>>>完成拖动->移动");
    MoveTank();
    CheckGuide();
  }
}

// Leaves mStartIndex and mTargetIndex as they are: the reward of a dropped merge reads
// mTargetIndex after the drag has been cleared.
void TankController::ClearDrag() {
  mDragTransform.Reset();
  mDragTank.Reset();
  mIsDrag = false;
}

// Dragging sets only the position and never the parent, so a slide to local zero brings the tank
// back to its cell. ClearDrag must come last, as it drops the references used here.
void TankController::BackTank() {
  if (mDragTransform && mDragTank) {
    Tweens::LocalMove(mDragTransform->transform(), glm::vec3(0.0f), 0.2f).SetTarget(*this);
    mDragTank->SetTankState(BoardCells::StateOfCell(mStartIndex));
  }
  ClearDrag();
  UpdateTargetAnimation(false);
}

void TankController::ChangeTank() {
  const int from = mStartIndex, to = mTargetIndex;
  if (to < kBattleCells) EventRecord::CompleteDrag();
  // The saved grid and mTanks have to make the same exchange, or the record and the scene would
  // disagree about the cells.
  Data().ChangeTanks(from, to, false);
  // Read before the swap below, while the target entry still names its old tank. It is null when
  // MoveTank comes here with an empty target, and the swap then leaves the start cell empty.
  GameObject* other = mTanks[static_cast<size_t>(to)].get();
  BoardCells::ResetTankPostion(*mDragTransform, *mBatterys[static_cast<size_t>(to)], BoardCells::StateOfCell(to));
  if (other) BoardCells::ResetTankPostion(*other, *mBatterys[static_cast<size_t>(from)], BoardCells::StateOfCell(from));
  std::swap(mTanks[static_cast<size_t>(from)], mTanks[static_cast<size_t>(to)]);
  ClearDrag();
  UpdateTargetAnimation(false);
}

// A move is an exchange with an empty cell; unlike a swap, it also advances the guide.
void TankController::MoveTank() {
  ChangeTank();
  GuideManager::Instance().Next();
}

void TankController::RecycleTank() {
  if (!mDragTransform || !mDragTank || mStartIndex < 0) return;
  Data().RecycleTanks(mStartIndex, false);
  Data().AddScore(mDragStore ? mDragStore->GetBasePrise() : BigInteger(0), false, false, false);
  // The level and the object come from the drag fields, so the tank goes back to its pool before
  // ClearDrag empties them.
  if (GameFactory* factory = Factory()) factory->ReclaimTanksByLevel(mDragTank->level, mDragTransform.get());
  mTanks[static_cast<size_t>(mStartIndex)].Reset();
  ClearDrag();
  UpdateTargetAnimation(false);
}

void TankController::RegisterType() {
  TypeRegistry::Global()
      .Register<TankController>("TankController")
      .Field("mBatterys", &TankController::mBatterys)
      .Field("mLights", &TankController::mLights)
      .Field("mRedBgs", &TankController::mRedBgs);
}
