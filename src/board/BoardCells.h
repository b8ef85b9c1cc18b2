#pragma once
// What stands in the merge board's fifteen cells: a tank, a gift box or nothing. The lists are the
// board component's own (the scene fills the anchors and backgrounds); this works on them for the
// drag, the merges and the boxes alike.
#include <glm/glm.hpp>
#include <vector>

#include "board/BoxController.h"
#include "data/GameData.h"
#include "data/PlayerManager.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "pool/PoolId.h"
#include "turret/TankAttr.h"

class BoardCells {
 public:
  static constexpr int kCells = GameData::kCells;
  static constexpr int kBattleCells = GameData::kBattleCells;
  static constexpr int kMaxLevel = PlayerManager::MaxLevel;  // the tank table's top level

  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // The cell anchors (each with a box collider bounding its cell) and what stands on them.
  const std::vector<engine::Ref<engine::Transform>>& mBatterys;
  Objects& mTanks;
  Objects& mBoxs;

  BoardCells(const std::vector<engine::Ref<engine::Transform>>& anchors, Objects& tanks, Objects& boxes,
             const std::vector<engine::Ref<engine::Animator>>& redBgs)
      : mBatterys(anchors), mTanks(tanks), mBoxs(boxes), redBgs_(redBgs) {}

  // A tank fights in the battle slots and waits on the bench.
  static TankState StateOfCell(int index) { return index < kBattleCells ? TankState::Fighting : TankState::Normal; }
  TankAttr* TankAt(int index) const;
  BoxController* BoxAt(int index) const;

  // Takes back whatever the anchors hold and sets out the saved tanks.
  void InitTanks();
  engine::GameObject* CreateTank(int level, int index, TankState state, bool isAni);
  static void ResetTankPostion(engine::GameObject& tank, engine::Transform& parent, TankState state);
  static void ShowTankScaleAnimation(engine::GameObject& tank, TankState state);
  // Returns the cell's tank and box to their pools.
  void DestroyObj(int index);

  // The cell whose anchor's collider holds that world point, or -1.
  int CellAt(const glm::vec3& world) const;
  std::vector<int> GetEmptyIndex() const;
  std::vector<int> GetBattleEmptyIndex() const;
  // The first bench cell with neither tank nor box, or -1: the timers ask without building a list.
  int FirstFreeCell() const;
  void ShowNoPositionAnimation();

  // Shows a pooled box effect at the box's x and z, returned to its pool after `seconds`.
  static void PlayBoxEffect(PoolId id, const glm::vec3& at, float y, float seconds, bool unscaled);

 private:
  const std::vector<engine::Ref<engine::Animator>>& redBgs_;
};
