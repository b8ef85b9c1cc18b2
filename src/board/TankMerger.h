#pragma once
// Merging two equal tanks into one of the next level: the pair the player drops on each other, and
// the equal bench pairs that merge by themselves while the auto-merge buff runs.
#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "turret/TankAttr.h"

class BoardCells;
class BoardGuide;

class TankMerger {
 public:
  // `owner` holds the merges' animations and effects, which end with it. `endDrag` ends the player's
  // drag once the merge it dropped is done; the board, which owns the drag, gives it.
  TankMerger(BoardCells& cells, BoardGuide& guide, engine::Behaviour& owner, std::function<void()> endDrag)
      : cells_(cells), guide_(guide), owner_(owner), endDrag_(std::move(endDrag)) {}

  // The tank dragged from cell `from` and the one on `index`, both of `level`, meet on `index`; then
  // the merge completes and `action` runs.
  void MergeTank(int from, int index, engine::GameObject& dragged, int level, std::function<void()> action);
  void MergeAnimationCompelete(int index1, int index2, int level, bool isAuto, std::function<void()> action);
  // After a dropped merge: type 2 may offer more levels for `cell`, type 1 raised the merge level.
  void MergeReward(int type, int level, int cell);
  void CheckAutoMerge();

 private:
  bool IsTankCanAutoMegre(const TankAttr* tank) const;
  void AutoMerge(int a, int b, int level);
  // The first tank of `level + 1`: the merge level rises and the level-up panel opens.
  void RaiseMergeLevel(int level);

  BoardCells& cells_;
  BoardGuide& guide_;
  engine::Behaviour& owner_;
  std::function<void()> endDrag_;
  bool mIsAutoMerging = false;
  float mAutoMergeCD = 0.0f;
};
