#pragma once
// The pool each kind of brick is taken from and goes back to.
#include "pool/PoolId.h"
#include "tables/BattleTypes.h"

constexpr PoolId BrickPool(BrickType type) {
  switch (type) {
    case BrickType::USD_2: return PoolId::Brick_usd;
    case BrickType::Boss: return PoolId::Brick_Boss;
    case BrickType::Elite_1: return PoolId::Brick_Elite_coin;
    case BrickType::Elite_2: return PoolId::Brick_Elite_chip;
    default: return PoolId::Brick_1;
  }
}
