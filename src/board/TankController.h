#pragma once
// The merge board: fifteen cells (0–4 battle slots, 5–14 the bench) whose tanks the player drags to
// merge, swap, move or sell, mirrored at once into the save record's grid. The board holds the scene's
// cells and the player's drag; the parts it owns keep what stands in the cells, merge tanks (by
// themselves too, while the auto-merge buff runs), drop the gift boxes and check the tutorial hints.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardCells.h"
#include "board/BoardGuide.h"
#include "board/BoxController.h"
#include "board/GiftBoxes.h"
#include "board/StoreModel.h"
#include "board/TankMerger.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "motion/TargetAttr.h"
#include "runtime/SingletonBase.h"
#include "turret/TankAttr.h"

class TankController : public MonoSingleton<TankController> {
 public:
  static constexpr int kCells = BoardCells::kCells;
  static constexpr int kBattleCells = BoardCells::kBattleCells;
  static constexpr int kMaxLevel = BoardCells::kMaxLevel;
  static constexpr int kBeginLayer = 10;  // board surfaces hit when a drag begins
  static constexpr int kMoveLayer = 8;    // surfaces hit while it moves (board and field)

  // Scene data: the cell anchors (each with a box collider bounding its cell), markers, backgrounds.
  std::vector<engine::Ref<engine::Transform>> mBatterys;
  std::vector<engine::Ref<TargetAttr>> mLights;
  std::vector<engine::Ref<engine::Animator>> mRedBgs;

  std::vector<engine::Ref<engine::GameObject>> mTanks = std::vector<engine::Ref<engine::GameObject>>(kCells);
  std::vector<engine::Ref<engine::GameObject>> mBoxs = std::vector<engine::Ref<engine::GameObject>>(kCells);

  bool mIsDrag = false;
  engine::Ref<engine::GameObject> mDragTransform;
  engine::Ref<TankAttr> mDragTank;
  StoreModel* mDragStore = nullptr;  // the store's own entry, which lives as long as the store
  int mStartIndex = -1;
  int mTargetIndex = -1;

  // Free boxes still to drop (at most kMaxQueuedBoxes after a video box), 1 while a video box is on
  // the board, spin boxes still to drop.
  int mBoxCount = 0, mAdsBoxCount = 0, mSpinBoxCount = 0;
  static constexpr int kMaxQueuedBoxes = GiftBoxes::kMaxQueuedBoxes;

  engine::GameObject* CreateTank(int level, int index, TankState state, bool isAni) {
    return cells_.CreateTank(level, index, state, isAni);
  }
  void DestroyObj(int index) { cells_.DestroyObj(index); }
  void BackTank();
  void RecycleTank();
  std::vector<int> GetEmptyIndex() const { return cells_.GetEmptyIndex(); }
  std::vector<int> GetBattleEmptyIndex() const { return cells_.GetBattleEmptyIndex(); }
  void ShowNoPositionAnimation() { cells_.ShowNoPositionAnimation(); }
  void CheckGuide() { guide_.CheckGuide(); }
  const std::vector<engine::Ref<engine::GameObject>>& GetTanks() const { return mTanks; }
  const std::vector<engine::Ref<engine::Transform>>& GetBatterys() const { return mBatterys; }

  // Drag steps, as the input drives them each frame.
  void BeginDrag();
  void MovedDrag();
  void EndedDrag();
  void CanceledDrag();
  void DragFinish();

  void CheckAutoMerge() { merger_.CheckAutoMerge(); }

  // Gift boxes.
  engine::GameObject* CreateBox(int index, BoxType type) { return boxes_.CreateBox(index, type); }
  void OpenNormalBox(int index, BoxType type) { boxes_.OpenNormalBox(index, type); }
  void OpenAdsBox(int index) { boxes_.OpenAdsBox(index); }
  void AddSpinBoxCount(int number) { boxes_.AddSpinBoxCount(number); }
  void CheckRepeat() { boxes_.CheckRepeat(); }
  void CheckCreateBox() { boxes_.CheckCreateBox(); }
  void CheckCreateAdsBox() { boxes_.CheckCreateAdsBox(); }
  BoxController* BoxAt(int index) const { return cells_.BoxAt(index); }
  void ShowTankScaleAnimation(engine::GameObject& tank, TankState state) { BoardCells::ShowTankScaleAnimation(tank, state); }
  void MergeAnimationCompelete(int index1, int index2, int level, bool isAuto, std::function<void()> action) {
    merger_.MergeAnimationCompelete(index1, index2, level, isAuto, std::move(action));
  }

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  glm::vec3 GetPosition(bool isten) const;
  void UpdateTargetIndex(const glm::vec3& point);
  void UpdateTargetAnimation(bool drag);
  bool CheckGuiRaycastObjects();
  bool CheckCanRecycle();
  bool IsCanBeginDrag() const { return !mIsDrag && !mDragTransform; }
  bool IsCanMoveDrag() const;
  void ClearDrag();
  void ChangeTank();
  void MoveTank();
  std::string DragPriceText() const;

  std::vector<engine::RaycastResult> uiHits_;
  // The parts work on the lists and counters above, so they come after them.
  BoardCells cells_{mBatterys, mTanks, mBoxs, mRedBgs};
  BoardGuide guide_{cells_, *this};
  TankMerger merger_{cells_, guide_, *this, [this] { ClearDrag(); }};
  GiftBoxes boxes_{cells_, guide_, *this, mBoxCount, mAdsBoxCount, mSpinBoxCount};
};
