#include "board/TankController.h"

#include <algorithm>

#include "audio/Haptics.h"
#include "audio/LMSound2D.h"
#include "board/StoreManager.h"
#include "config/GameConfig.h"
#include "data/EventRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
#include "net/Platform.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "runtime/GameObjectCenter.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

using namespace engine;

namespace {
TankState StateOfCell(int index) { return index < TankController::kBattleCells ? TankState::Fighting : TankState::Normal; }
// World-space bounds of a box collider, in any rotation.
bool BoundsContain(const BoxCollider& box, const glm::vec3& p) {
  const Transform& t = box.transform();
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = box.center + 0.5f * box.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    glm::vec3 w = t.TransformPoint(corner);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi));
}
// The first bench cell with neither tank nor box, or -1: the timers ask without building a list.
int FirstFreeCell(const TankController& c) {
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (!c.mTanks[static_cast<size_t>(i)] && !c.mBoxs[static_cast<size_t>(i)]) return i;
  }
  return -1;
}
}  // namespace

void TankController::OnAwake() {
  // The guide points at the cells' anchors, a turret sizes its bullet pool by its peers in the
  // battle slots, a box that opens itself leaves its tank here and the store's purchases land here;
  // all of them reach this board while it lives.
  Ref<TankController> self(this);
  GuideManager::Instance().cellAnchor = [self](int cell) -> Transform* {
    if (!self || cell < 0 || cell >= static_cast<int>(self->mBatterys.size())) return nullptr;
    return self->mBatterys[static_cast<size_t>(cell)].get();
  };
  TankAttr::battleTurretsOfLevel = [self](int level) {
    int turrets = 0;
    for (int i = 0; self && i < kBattleCells; ++i) {
      const TankAttr* tank = self->TankAt(i);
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
  InvokeRepeating("CheckCreateBox", [this] { CheckCreateBox(); }, normal, normal);
  InvokeRepeating("CheckCreateAdsBox", [this] { CheckCreateAdsBox(); }, ads, ads);
}

void TankController::Start() { InitTanks(); }

void TankController::OnDestroy() { Tweens::Kill(static_cast<const void*>(this)); }

void TankController::InitTanks() {
  GameFactory* factory = Factory();
  for (auto& anchor : mBatterys) {
    if (!anchor) continue;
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
  for (auto& t : mTanks) t.Reset();
  const std::vector<int> saved = Data().GetTanks();
  for (int i = 0; i < kCells && i < static_cast<int>(saved.size()); ++i) {
    if (saved[static_cast<size_t>(i)] > 0) CreateTank(saved[static_cast<size_t>(i)], i, StateOfCell(i), false);
  }
  // A game left in the middle of the guided steps shows its step again.
  GuideManager::Instance().ResumeSequence();
  CheckGuide();
}

// ---- cells and tanks ----

TankAttr* TankController::TankAt(int index) const {
  if (index < 0 || index >= kCells || !mTanks[static_cast<size_t>(index)]) return nullptr;
  return mTanks[static_cast<size_t>(index)]->GetComponent<TankAttr>();
}

GameObject* TankController::CreateTank(int level, int index, TankState state, bool isAni) {
  if (index < 0 || index >= kCells || index >= static_cast<int>(mBatterys.size()) || !mBatterys[static_cast<size_t>(index)]) {
    Log::Error("TankController: no cell {} for a level {} tank", index, level);
    return nullptr;
  }
  Data().AddTanks(level, index, false);
  GameFactory* factory = Factory();
  GameObject* tank = factory ? factory->GetTanksByLevel(level, true) : nullptr;
  if (!tank) return nullptr;
  tank->SetActive(true);
  ResetTankPostion(*tank, *mBatterys[static_cast<size_t>(index)], state);
  if (isAni) ShowTankScaleAnimation(*tank, state);
  mTanks[static_cast<size_t>(index)].Reset(tank);
  return tank;
}

void TankController::ResetTankPostion(GameObject& tank, Transform& parent, TankState state) {
  Transform& t = tank.transform();
  t.SetParent(&parent, false);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
  t.SetLocalScale(glm::vec3(state == TankState::Fighting ? 1.0f : 0.7f));
  if (TankAttr* attr = tank.GetComponent<TankAttr>()) attr->SetTankState(state);
}

void TankController::ShowTankScaleAnimation(GameObject& tank, TankState state) {
  Transform& t = tank.transform();
  Tweens::Kill(t);
  t.SetLocalScale(glm::vec3(0.2f));
  Tweens::Scale(t, state == TankState::Fighting ? 1.0f : 0.7f, 0.35f).SetEase(Ease::OutFlash).SetUpdate(true);
}

void TankController::DestroyObj(int index) {
  if (index < 0 || index >= kCells) return;
  auto& slot = mTanks[static_cast<size_t>(index)];
  if (slot) {
    TankAttr* tank = slot->GetComponent<TankAttr>();
    if (GameFactory* factory = Factory(); factory && tank) factory->ReclaimTanksByLevel(tank->level, slot.get());
    slot.Reset();
  }
  auto& box = mBoxs[static_cast<size_t>(index)];
  if (box) {
    BoxController* ctrl = box->GetComponent<BoxController>();
    if (ctrl) ctrl->StopTime();
    Tweens::Kill(box->transform());
    if (ctrl && ctrl->poolId == PoolId::Package_Purple) {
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

std::vector<int> TankController::GetEmptyIndex() const {
  std::vector<int> out;
  for (int i = kBattleCells; i < kCells; ++i) {
    if (!mTanks[static_cast<size_t>(i)] && !mBoxs[static_cast<size_t>(i)]) out.push_back(i);
  }
  return out;
}

std::vector<int> TankController::GetBattleEmptyIndex() const {
  std::vector<int> out;
  for (int i = 0; i < kBattleCells; ++i) {
    if (!mTanks[static_cast<size_t>(i)]) out.push_back(i);
  }
  return out;
}

void TankController::ShowNoPositionAnimation() {
  for (auto& bg : mRedBgs) {
    if (!bg) continue;
    bg->SetEnabled(true);
    bg->Play("bg_1", 0.0f);
  }
}

// ---- input ----

void TankController::Update() {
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
  const glm::vec3 world = transform().TransformDirection(point);
  mTargetIndex = -1;
  for (int i = 0; i < kCells && i < static_cast<int>(mBatterys.size()); ++i) {
    if (!mBatterys[static_cast<size_t>(i)]) continue;
    const BoxCollider* box = mBatterys[static_cast<size_t>(i)]->gameObject().GetComponent<BoxCollider>();
    if (box && BoundsContain(*box, world)) {
      mTargetIndex = i;
      return;
    }
  }
}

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

bool TankController::CheckCanRecycle() {
  glm::vec2 screen;
  EventSystem* events = EventSystem::current();
  if (!events || !Input::PrimaryPointer(screen)) return false;
  events->RaycastAll(screen, uiHits_);
  return std::any_of(uiHits_.begin(), uiHits_.end(),
                     [](const RaycastResult& r) { return r.gameObject && r.gameObject->CompareTag("Trashcan"); });
}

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
  TankAttr* tank = TankAt(mTargetIndex);
  if (tank && tank->GetTankState() != TankState::AutoMerge) {
    Log::Info(">>>>>开始拖动");
    UpdateTargetAnimation(true);
    mIsDrag = true;
    mDragTransform.Reset(&tank->gameObject());
    mDragTank.Reset(tank);
    mStartIndex = mTargetIndex;
    mDragStore = StoreManager::Instance().GetStore(tank->level);
    mDragTransform->transform().SetPosition(transform().TransformDirection(point) + glm::vec3(0.0f, 2.0f, 0.0f));
    tank->SetTankState(TankState::DragIng);
  } else if (!tank && mTargetIndex >= 0 && mBoxs[static_cast<size_t>(mTargetIndex)]) {
    TapBox(mTargetIndex);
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
  if (TankAttr* other = TankAt(target)) {
    const int level = mDragTank->level;
    if (other->GetTankState() == TankState::AutoMerge) {
      Log::Info(">>>>>完成拖动(目标正在自动合成中)->返回");
      BackTank();
    } else if (other->level == level && level < kMaxLevel) {
      const bool ordinary = other->level < Data().GetMergeLevel();
      MergeTank(target, level, [this, ordinary, level] { MergeReward(ordinary ? 2 : 1, level, false); });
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

void TankController::ClearDrag() {
  mDragTransform.Reset();
  mDragTank.Reset();
  mIsDrag = false;
}

void TankController::BackTank() {
  if (mDragTransform && mDragTank) {
    Tweens::LocalMove(mDragTransform->transform(), glm::vec3(0.0f), 0.2f).SetTarget(*this);
    mDragTank->SetTankState(StateOfCell(mStartIndex));
  }
  ClearDrag();
  UpdateTargetAnimation(false);
}

void TankController::ChangeTank() {
  const int from = mStartIndex, to = mTargetIndex;
  if (to < kBattleCells) EventRecord::CompleteDrag();
  Data().ChangeTanks(from, to, false);
  GameObject* other = mTanks[static_cast<size_t>(to)].get();
  ResetTankPostion(*mDragTransform, *mBatterys[static_cast<size_t>(to)], StateOfCell(to));
  if (other) ResetTankPostion(*other, *mBatterys[static_cast<size_t>(from)], StateOfCell(from));
  std::swap(mTanks[static_cast<size_t>(from)], mTanks[static_cast<size_t>(to)]);
  ClearDrag();
  UpdateTargetAnimation(false);
}

void TankController::MoveTank() {
  ChangeTank();
  GuideManager::Instance().Next();
}

void TankController::RecycleTank() {
  if (!mDragTransform || !mDragTank || mStartIndex < 0) return;
  Data().RecycleTanks(mStartIndex, false);
  Data().AddScore(mDragStore ? mDragStore->GetBasePrise() : BigInteger(0), false, false, false);
  if (GameFactory* factory = Factory()) factory->ReclaimTanksByLevel(mDragTank->level, mDragTransform.get());
  mTanks[static_cast<size_t>(mStartIndex)].Reset();
  ClearDrag();
  UpdateTargetAnimation(false);
}

// ---- merging ----

void TankController::MergeTank(int index, int level, std::function<void()> action) {
  UpdateTargetAnimation(false);
  GameObject& dragged = *mDragTransform;
  GameObject& other = *mTanks[static_cast<size_t>(index)];
  Transform& cell = *mBatterys[static_cast<size_t>(index)];
  ResetTankPostion(dragged, cell, TankState::Merge);
  ResetTankPostion(other, cell, TankState::Merge);
  const int start = mStartIndex;
  Tweens::CreateSequence()
      .Append(Tweens::LocalMoveX(dragged.transform(), -1.0f, 0.2f))
      .Join(Tweens::LocalMoveX(other.transform(), 1.0f, 0.2f))
      .Append(Tweens::LocalMoveX(dragged.transform(), 0.0f, 0.2f))
      .Join(Tweens::LocalMoveX(other.transform(), 0.0f, 0.2f))
      .AppendCallback([this, start, index, level, action] { MergeAnimationCompelete(start, index, level, false, action); })
      .SetTarget(*this);
}

void TankController::MergeAnimationCompelete(int index1, int index2, int level, bool isAuto,
                                             std::function<void()> action) {
  Data().MergeTanks(index1, index2, false);
  GameFactory* factory = Factory();
  for (int i : {index1, index2}) {
    auto& slot = mTanks[static_cast<size_t>(i)];
    if (slot && factory) factory->ReclaimTanksByLevel(level, slot.get());
    slot.Reset();
  }
  GameObject* tank = CreateTank(level + 1, index2, StateOfCell(index2), true);
  GameController* gc = GameController::Instance();
  GameFactory* effects = gc ? gc->gameDestoryFactory.get() : nullptr;
  if (tank && effects) {
    if (GameObject* effect = effects->Get(static_cast<int>(PoolId::Effect_Merge_Succ), true)) {
      effect->transform().SetParent(&tank->transform(), false);
      effect->transform().SetLocalPosition(glm::vec3(0.0f));
      effect->transform().SetLocalScale(glm::vec3(1.0f));
      effect->SetActive(true);
      Ref<GameObject> held(effect);
      Ref<GameFactory> owner(effects);
      Invoke("MergeEffect", [held, owner] {
        if (held && owner) owner->Reclaim(static_cast<int>(PoolId::Effect_Merge_Succ), held.get());
      }, 3.0f);
    }
  }
  if (!isAuto) {
    ClearDrag();
    GuideManager::Instance().Next();
  }
  if (action) action();
  LMSound2D::PlayEffectOneShot("merge_success", 1.0f);
}

void TankController::MergeReward(int type, int level, bool /*isAuto*/) {
  if (type == 2) {
    Log::Info(">>>>>完成拖动->合成，合成完成");
    StoreManager::Instance().ShowMergeMoreLevelPanel(level + 1, mTargetIndex);
  } else {
    Log::Info(">>>>>完成拖动->合成，升级合成完成，弹出升级提示框");
    Data().SetMergeLevel(level + 1, false);
    // The level-up panel releases the level's elite when it closes.
    ShowPanel("MergeLevelUpPanel");
    Platform::EventTrigger("Merge_lv_" + std::to_string(level + 1));
    LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);
  }
  EventRecord::CompleteMerge();
  Haptics::Vibrate();
  CheckGuide();
}

bool TankController::IsTankCanAutoMegre(const TankAttr* tank) const {
  if (!tank) return false;
  const TankState s = tank->GetTankState();
  return (s == TankState::None || s == TankState::Normal || s == TankState::SpeedUP) && tank->level < kMaxLevel;
}

void TankController::CheckAutoMerge() {
  BuffController* buffs = BuffController::Instance();
  GameController* gc = GameController::Instance();
  if (!buffs || !buffs->autoMerge || (gc && gc->gamePause) || mIsAutoMerging) return;
  if (Time::time() - mAutoMergeCD <= 1.0f) return;
  mIsAutoMerging = true;
  for (int a = kBattleCells; a < kCells; ++a) {
    TankAttr* first = TankAt(a);
    if (!IsTankCanAutoMegre(first)) continue;
    for (int b = kBattleCells; b < kCells; ++b) {
      TankAttr* second = TankAt(b);
      if (b == a || !IsTankCanAutoMegre(second) || second->level != first->level) continue;
      first->SetTankState(TankState::AutoMerge);
      second->SetTankState(TankState::AutoMerge);
      mAutoMergeCD = Time::time();
      AutoMerge(a, b, first->level);
      return;
    }
  }
  mIsAutoMerging = false;
}

void TankController::AutoMerge(int a, int b, int level) {
  Transform& mover = mTanks[static_cast<size_t>(b)]->transform();
  const glm::vec3 to = mTanks[static_cast<size_t>(a)]->transform().position();
  Tweens::CreateSequence()
      .Append(Tweens::Move(mover, to, 0.2f))
      .AppendCallback([this, a, b, level] {
        MergeAnimationCompelete(b, a, level, true, [this, level] {
          mIsAutoMerging = false;
          if (Data().GetMergeLevel() < level + 1) {
            Data().SetMergeLevel(level + 1, false);
            ShowPanel("MergeLevelUpPanel");
            Platform::EventTrigger("Merge_lv_" + std::to_string(level + 1));
            LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);
          }
        });
      })
      .SetTarget(*this);
}

// ---- gift boxes ----

BoxController* TankController::BoxAt(int index) const {
  if (index < 0 || index >= kCells || !mBoxs[static_cast<size_t>(index)]) return nullptr;
  return mBoxs[static_cast<size_t>(index)]->GetComponent<BoxController>();
}

void TankController::ResetStartBoxPostion(GameObject& box, Transform& parent) {
  Transform& t = box.transform();
  t.SetParent(&parent, false);
  t.SetLocalEulerAngles(glm::vec3(0.0f));
  t.SetLocalPosition(glm::vec3(0.0f, 10.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.4f));
}

GameObject* TankController::CreateBox(int index, BoxType type) {
  if (index < kBattleCells || index >= kCells || index >= static_cast<int>(mBatterys.size()) ||
      !mBatterys[static_cast<size_t>(index)] || mTanks[static_cast<size_t>(index)] || mBoxs[static_cast<size_t>(index)]) {
    Log::Error("TankController: cell {} cannot take a gift box", index);
    return nullptr;
  }
  GameFactory* factory = Factory();
  const PoolId id = type == BoxType::Ads ? PoolId::Package_Purple : PoolId::Package_Blue;
  GameObject* box = factory ? factory->Get(static_cast<int>(id), true) : nullptr;
  BoxController* ctrl = box ? box->GetComponent<BoxController>() : nullptr;
  if (!ctrl) {
    Log::Error("TankController: no gift box in pool {}", PoolIdName(static_cast<int>(id)));
    if (box && factory) factory->Reclaim(static_cast<int>(id), box);
    return nullptr;
  }
  box->SetActive(true);
  ResetStartBoxPostion(*box, *mBatterys[static_cast<size_t>(index)]);
  mBoxs[static_cast<size_t>(index)].Reset(box);
  ctrl->poolId = id;
  ctrl->type = type;
  ctrl->index = index;
  ctrl->StopTime();
  if (type == BoxType::Free) ctrl->StartTime(5.0f);
  if (type == BoxType::Spin) ctrl->StartTime(1.0f);
  Tweens::LocalMove(box->transform(), glm::vec3(0.0f), 0.4f).SetTarget(*this);
  return box;
}

void TankController::TapBox(int index) {
  BoxController* box = BoxAt(index);
  if (!box) return;
  // A spin box is already won: a tap opens it like a free one, never into the video offer.
  if (box->type != BoxType::Ads) {
    OpenNormalBox(index, box->type);
    return;
  }
  mAdsBoxCount = 0;
  Platform::EventTrigger("ADBox_click_open");
  ShowPanel("AdsBoxPanel", PanelArgs::Of(index, TankConfig::Instance().GetAdsBoxLevel(Data().GetMergeLevel())));
}

void TankController::PlayBoxEffect(PoolId id, const glm::vec3& at, float y, float seconds, bool unscaled) {
  GameFactory* factory = Factory();
  GameObject* effect = factory ? factory->Get(static_cast<int>(id), true) : nullptr;
  if (!effect) return;
  GameObjectCenter* center = GameObjectCenter::current();
  effect->transform().SetParent(center && center->effParent ? center->effParent.get() : nullptr, false);
  effect->transform().SetLocalScale(glm::vec3(1.0f));
  effect->transform().SetPosition(glm::vec3(at.x, y, at.z));
  effect->SetActive(true);
  Ref<GameObject> held(effect);
  Ref<GameFactory> owner(factory);
  auto back = [held, owner, id] {
    if (held && owner) owner->Reclaim(static_cast<int>(id), held.get());
  };
  if (unscaled) {
    Tweens::DelayedCall(seconds, back, true);
  } else {
    Tweens::DelayedCall(seconds, back);
  }
}

void TankController::OpenNormalBox(int index, BoxType type) {
  BoxController* box = BoxAt(index);
  if (!box) return;
  box->StopTime();
  LMSound2D::PlayEffectOneShot("open_box", 1.0f);
  PlayBoxEffect(PoolId::Effect_Box_Open, box->transform().position(), -1.68f, 0.6f, false);
  DestroyObj(index);
  const int merge = Data().GetMergeLevel();
  const int level = type == BoxType::Free ? TankConfig::Instance().GetTankDataByLevel(merge).box_level : merge;
  CreateTank(std::clamp(level, 1, kMaxLevel), index, StateOfCell(index), true);
  CheckGuide();
}

void TankController::OpenAdsBox(int index) {
  DestroyObj(index);
  mBoxCount = std::min(mBoxCount + 4, kMaxQueuedBoxes);
}

void TankController::AddSpinBoxCount(int number) {
  if (number > 0) mSpinBoxCount += number;
}

void TankController::CheckRepeat() {
  // Ten times a second: look for a free cell only when a box is waiting for one.
  if (mSpinBoxCount <= 0 && mBoxCount <= 0) return;
  const std::vector<int> empty = GetEmptyIndex();
  if (empty.empty()) return;
  BoxType type;
  if (mSpinBoxCount > 0) {
    --mSpinBoxCount;
    type = BoxType::Spin;
  } else if (mBoxCount > 0) {
    --mBoxCount;
    type = BoxType::Free;
  } else {
    return;
  }
  CreateBox(empty[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(empty.size())))], type);
}

void TankController::CheckCreateBox() {
  if (mBoxCount > 0 || Info().GetGuideIndex() <= 8) return;
  if (const int cell = FirstFreeCell(*this); cell >= 0) CreateBox(cell, BoxType::Free);
}

void TankController::CheckCreateAdsBox() {
  const std::vector<int> empty = GetEmptyIndex();
  if (!empty.empty() && mAdsBoxCount <= 0 && GameConfig::Values().IsAdsBox() && Info().GetGuideIndex() > 8) {
    mAdsBoxCount = 1;
    CreateBox(empty.front(), BoxType::Ads);
  }
}

// ---- tutorial hints ----

void TankController::CheckGuide() {
  GameController* gc = GameController::Instance();
  if ((gc && gc->gamePause) || Info().GetGuideIndex() <= 8) return;
  GuideManager& guide = GuideManager::Instance();
  if (guide.ShowingGuide() != GuideIndex::Ballistic) guide.EndedGuide();
  CheckNeedGuideMerge();
  CheckGuideBuy();
  CheckNeedGuideBattle();
}

void TankController::CheckNeedGuideMerge() {
  GuideManager& guide = GuideManager::Instance();
  BuffController* buffs = BuffController::Instance();
  if (Data().GetMergeLevel() <= 4 && FirstFreeCell(*this) < 0 && guide.ShowingGuide() == GuideIndex::None &&
      !(buffs && buffs->autoMerge)) {
    guide.StartMegre();
  }
}

void TankController::CheckGuideBuy() {
  if (Data().GetMergeLevel() > 4) return;
  CancelInvoke("StartGuideBuy");
  Invoke("StartGuideBuy", [] {
    // A hint that comes due while the game is paused (the gold rush) is dropped, as the check is.
    GameController* gc = GameController::Instance();
    GuideManager& guide = GuideManager::Instance();
    if (!(gc && gc->gamePause) && guide.ShowingGuide() == GuideIndex::None) guide.StartBuy();
  }, 5.0f);
}

void TankController::CheckNeedGuideBattle() {
  GuideManager& guide = GuideManager::Instance();
  PlayerInfo& info = Info();
  const bool idle = guide.ShowingGuide() == GuideIndex::None;
  if (!info.GetGuideBattle1() && idle && GetBattleEmptyIndex().size() <= 4 && GetEmptyIndex().size() <= 9) {
    info.SetGuideBattle1(true);
    guide.StartBattle1();
  } else if (info.GetGuideBattle1() && !info.GetGuideBattle2() && idle) {
    int lowestBattle = kMaxLevel, highestBench = 0;
    for (int i = 0; i < kCells; ++i) {
      const TankAttr* tank = TankAt(i);
      if (!tank) continue;
      if (i < kBattleCells) lowestBattle = std::min(lowestBattle, tank->level);
      else highestBench = std::max(highestBench, tank->level);
    }
    if (lowestBattle < highestBench) {
      info.SetGuideBattle2(true);
      guide.StartBattle2();
    }
  }
}

void TankController::RegisterType() {
  TypeRegistry::Global()
      .Register<TankController>("TankController")
      .Field("mBatterys", &TankController::mBatterys)
      .Field("mLights", &TankController::mLights)
      .Field("mRedBgs", &TankController::mRedBgs);
}
