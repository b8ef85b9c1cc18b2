#pragma once
// The merge board: fifteen cells (0–4 battle slots, 5–14 the bench) whose tanks the player drags to
// merge, swap, move or sell, mirrored at once into the save record's grid. Equal bench tanks merge by
// themselves while the auto-merge buff runs.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "board/BoxController.h"
#include "board/StoreModel.h"
#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "motion/TargetAttr.h"
#include "runtime/SingletonBase.h"
#include "turret/TankAttr.h"

class TankController : public MonoSingleton<TankController> {
 public:
  static constexpr int kCells = GameData::kCells;
  static constexpr int kBattleCells = GameData::kBattleCells;
  static constexpr int kMaxLevel = 60;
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

  bool mIsAutoMerging = false;
  float mAutoMergeCD = 0.0f;

  // Free boxes still to drop (at most kMaxQueuedBoxes after a video box), 1 while a video box is on
  // the board, spin boxes still to drop.
  int mBoxCount = 0, mAdsBoxCount = 0, mSpinBoxCount = 0;
  static constexpr int kMaxQueuedBoxes = 10;

  engine::GameObject* CreateTank(int level, int index, TankState state, bool isAni);
  void DestroyObj(int index);
  void BackTank();
  void RecycleTank();
  std::vector<int> GetEmptyIndex() const;
  std::vector<int> GetBattleEmptyIndex() const;
  void ShowNoPositionAnimation();
  void CheckGuide();
  const std::vector<engine::Ref<engine::GameObject>>& GetTanks() const { return mTanks; }
  const std::vector<engine::Ref<engine::Transform>>& GetBatterys() const { return mBatterys; }

  // Drag steps, as the input drives them each frame.
  void BeginDrag();
  void MovedDrag();
  void EndedDrag();
  void CanceledDrag();
  void DragFinish();

  void CheckAutoMerge();

  // Gift boxes.
  engine::GameObject* CreateBox(int index, BoxType type);
  void OpenNormalBox(int index, BoxType type);
  void OpenAdsBox(int index);
  void AddSpinBoxCount(int number);
  void CheckRepeat();
  void CheckCreateBox();
  void CheckCreateAdsBox();
  BoxController* BoxAt(int index) const;
  void ShowTankScaleAnimation(engine::GameObject& tank, TankState state);
  void MergeAnimationCompelete(int index1, int index2, int level, bool isAuto, std::function<void()> action);

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitTanks();
  void TapBox(int index);
  void ResetStartBoxPostion(engine::GameObject& box, engine::Transform& parent);
  // Shows a pooled box effect at the box's x and z, returned to its pool after `seconds`.
  void PlayBoxEffect(PoolId id, const glm::vec3& at, float y, float seconds, bool unscaled);
  glm::vec3 GetPosition(bool isten) const;
  void UpdateTargetIndex(const glm::vec3& point);
  void UpdateTargetAnimation(bool drag);
  bool CheckGuiRaycastObjects();
  bool CheckCanRecycle();
  bool IsCanBeginDrag() const { return !mIsDrag && !mDragTransform; }
  bool IsCanMoveDrag() const;
  void ResetTankPostion(engine::GameObject& tank, engine::Transform& parent, TankState state);
  void ClearDrag();
  void ChangeTank();
  void MoveTank();
  void MergeTank(int index, int level, std::function<void()> action);
  void MergeReward(int type, int level, bool isAuto);
  void AutoMerge(int a, int b, int level);
  bool IsTankCanAutoMegre(const TankAttr* tank) const;
  void CheckNeedGuideMerge();
  void CheckGuideBuy();
  void CheckNeedGuideBattle();
  TankAttr* TankAt(int index) const;
  std::string DragPriceText() const;

  std::vector<engine::RaycastResult> uiHits_;
};
