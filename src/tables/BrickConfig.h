#pragma once
// Which kind a brick is: a cash brick or a normal one in a normal row, a chip or a coin brick in the
// gold rush. Both draws lean on the player's cash balance, so cash dries up as it grows.
#include <array>
#include <map>

#include "runtime/SingletonBase.h"
#include "tables/BattleTypes.h"

class BrickConfig : public SingletonBase<BrickConfig> {
 public:
  // Row key → [normal weight, USD weight], by cash balance.
  static const std::map<int, std::array<int, 2>> cGridSpawnWeight;
  // Row key → [chip weight, coin weight], by cash balance.
  static const std::map<int, std::array<int, 2>> cGoldRushSpawnWeight;

  void Setup() override {}

  // One pick of a normal row: USD_2 or Normal_1. Every play of the level-stage lowers the USD
  // weight by 30 % of its base.
  BrickType BrickWeightByCoins(int level, int stage) const;
  // 2 for a chip brick, 1 for a coin brick.
  int GoldRushBrick() const;

  // The row keys the balance falls in.
  static int GridWeightKey(float coins);
  static int GoldRushWeightKey(float coins);
  // The USD weight after `plays` plays of the stage.
  static int UsdWeight(int base, int plays);
};
