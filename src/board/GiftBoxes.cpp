/*
 * Fills free bench cells with gift boxes and turns opened ones into tanks. Waiting boxes are only
 * numbers: OpenAdsBox and AddSpinBoxCount raise the counters, and CheckRepeat spends them one box
 * per call, spin boxes first. CreateBox places the box and starts its wait, if it has one; a tap
 * on a free or spin box leads to OpenNormalBox. The counters are references, so changes here reach
 * the board's fields at once.
 */
#include "board/GiftBoxes.h"

#include <algorithm>
#include <vector>

#include "audio/LMSound2D.h"
#include "board/BoardCells.h"
#include "board/BoardGuide.h"
#include "config/GameConfig.h"
#include "data/PlayerInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "net/Platform.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "tables/TankConfig.h"

using namespace engine;

void GiftBoxes::ResetStartBoxPostion(GameObject& box, Transform& parent) {
  Transform& t = box.transform();
  t.SetParent(&parent, false);
  t.SetLocalEulerAngles(glm::vec3(0.0f));
  // Ten units up from the cell; the move in CreateBox brings the box down to zero in 0.4 seconds.
  t.SetLocalPosition(glm::vec3(0.0f, 10.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.4f));
}

GameObject* GiftBoxes::CreateBox(int index, BoxType type) {
  if (index < BoardCells::kBattleCells || index >= BoardCells::kCells || index >= static_cast<int>(cells_.mBatterys.size()) ||
      !cells_.mBatterys[static_cast<size_t>(index)] || cells_.mTanks[static_cast<size_t>(index)] ||
      cells_.mBoxs[static_cast<size_t>(index)]) {
    Log::Error("TankController: cell {} cannot take a gift box", index);
    return nullptr;
  }
  GameFactory* factory = Factory();
  const PoolId id = type == BoxType::Ads ? PoolId::Package_Purple : PoolId::Package_Blue;
  GameObject* box = factory ? factory->Get(static_cast<int>(id), true) : nullptr;
  BoxController* ctrl = box ? box->GetComponent<BoxController>() : nullptr;
  if (!ctrl) {
    Log::Error("TankController: no gift box in pool {}", PoolIdName(static_cast<int>(id)));
    // An item without a BoxController goes back to its pool, as no cell will hold it.
    if (box && factory) factory->Reclaim(static_cast<int>(id), box);
    return nullptr;
  }
  box->SetActive(true);
  ResetStartBoxPostion(*box, *cells_.mBatterys[static_cast<size_t>(index)]);
  cells_.mBoxs[static_cast<size_t>(index)].Reset(box);
  ctrl->poolId = id;
  ctrl->type = type;
  ctrl->index = index;
  // Clears any wait left from an earlier use of the pooled box. A video box gets no new one and
  // stays until tapped.
  ctrl->StopTime();
  if (type == BoxType::Free) ctrl->StartTime(5.0f);
  if (type == BoxType::Spin) ctrl->StartTime(1.0f);
  Tweens::LocalMove(box->transform(), glm::vec3(0.0f), 0.4f).SetTarget(owner_);
  return box;
}

void GiftBoxes::TapBox(int index) {
  BoxController* box = cells_.BoxAt(index);
  if (!box) return;
  // A spin box is already won: a tap opens it like a free one, never into the video offer.
  if (box->type != BoxType::Ads) {
    OpenNormalBox(index, box->type);
    return;
  }
  // While this is above zero, CheckCreateAdsBox drops no further video box.
  mAdsBoxCount = 0;
  Platform::EventTrigger("ADBox_click_open");
  ShowPanel("AdsBoxPanel", PanelArgs::Of(index, TankConfig::Instance().GetAdsBoxLevel(Data().GetMergeLevel())));
}

void GiftBoxes::OpenNormalBox(int index, BoxType type) {
  BoxController* box = cells_.BoxAt(index);
  if (!box) return;
  box->StopTime();
  LMSound2D::PlayEffectOneShot("open_box", 1.0f);
  // The position has to be read before DestroyObj takes the box out of the cell.
  BoardCells::PlayBoxEffect(PoolId::Effect_Box_Open, box->transform().position(), -1.68f, 0.6f, false);
  cells_.DestroyObj(index);
  const int merge = Data().GetMergeLevel();
  const int level = type == BoxType::Free ? TankConfig::Instance().GetTankDataByLevel(merge).box_level : merge;
  cells_.CreateTank(std::clamp(level, 1, BoardCells::kMaxLevel), index, BoardCells::StateOfCell(index), true);
  guide_.CheckGuide();
}

void GiftBoxes::OpenAdsBox(int index) {
  cells_.DestroyObj(index);
  // Four more free boxes, up to the limit of ten: 8 waiting become 10, not 12.
  mBoxCount = std::min(mBoxCount + 4, kMaxQueuedBoxes);
}

void GiftBoxes::AddSpinBoxCount(int number) {
  if (number > 0) mSpinBoxCount += number;
}

void GiftBoxes::CheckRepeat() {
  // Ten times a second: look for a free cell only when a box is waiting for one.
  if (mSpinBoxCount <= 0 && mBoxCount <= 0) return;
  const std::vector<int> empty = cells_.GetEmptyIndex();
  // With the bench full, the counters stay as they are and the boxes wait for a later call.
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

void GiftBoxes::CheckCreateBox() {
  // Queued boxes go first: the timed free box is skipped while mBoxCount is above zero, and until
  // the guide is past step 8.
  if (mBoxCount > 0 || Info().GetGuideIndex() <= 8) return;
  if (const int cell = cells_.FirstFreeCell(); cell >= 0) CreateBox(cell, BoxType::Free);
}

void GiftBoxes::CheckCreateAdsBox() {
  const std::vector<int> empty = cells_.GetEmptyIndex();
  if (!empty.empty() && mAdsBoxCount <= 0 && GameConfig::Values().IsAdsBox() && Info().GetGuideIndex() > 8) {
    mAdsBoxCount = 1;
    CreateBox(empty.front(), BoxType::Ads);
  }
}
