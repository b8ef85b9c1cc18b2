#pragma once
// Base of pooled objects' behaviours: the object knows the pool it came from.
#include "engine/core/World.h"
#include "pool/PoolId.h"

class PoolItemBase : public engine::Behaviour {
 public:
  PoolId poolId = PoolId::Brick_1;
};
