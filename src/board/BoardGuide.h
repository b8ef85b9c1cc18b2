#pragma once
// The tutorial hints the board's contents call for once the guided steps are over: a merge while the
// bench is full, a purchase while the merge level is low, and the two lessons of the battle slots.
#include "engine/core/World.h"

class BoardCells;

class BoardGuide {
 public:
  // `owner` holds the delayed purchase hint, which ends with it.
  BoardGuide(const BoardCells& cells, engine::Behaviour& owner) : cells_(cells), owner_(owner) {}

  void CheckGuide();

 private:
  void CheckNeedGuideMerge();
  void CheckGuideBuy();
  void CheckNeedGuideBattle();

  const BoardCells& cells_;
  engine::Behaviour& owner_;
};
