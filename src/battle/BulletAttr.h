#pragma once
// A bullet: pooled by its tank's level, dealing `damage` to each brick it touches.
#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "pool/PoolItemBase.h"
class BulletAttr : public PoolItemBase {
 public:
  int level = 1;
  engine::BigInteger damage;
};
