#pragma once
// A bullet: pooled by its tank's level, bouncing off bricks and dealing `damage` to each one it
// touches (the brick applies it). It goes back to its pool once it stops or leaves the field.
#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Effects.h"
#include "pool/PoolItemBase.h"

class BulletAttr : public PoolItemBase {
 public:
  static constexpr int kHitSoundChance = 7;  // in 99 contacts with a brick

  int level = 1;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::GameObject> speedUp;
  engine::BigInteger damage;

  void Init(const engine::BigInteger& d, bool up);
  // Back to the pool of its level.
  void Recover();

  static void RegisterType();

 protected:
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
