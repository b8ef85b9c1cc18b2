#pragma once
// A gold brick of the gold rush, and the stage's end line.
#include <functional>

#include "engine/math/BigInteger.h"
#include "pool/PoolItemBase.h"

class GoldRushBrickAttr : public PoolItemBase {
 public:
  static constexpr float kCoinPay = 0.01f;
  static constexpr float kChipPay = 100.0f;
  static constexpr float kSlideEndZ = -88.0f;
  static constexpr float kSlideSeconds = 9.0f;

  bool move = false;  // landed on the floor and sliding
  engine::BigInteger life = 2;
  int type = 1;  // 1 coin brick, 2 chip brick
  bool recliam = false;

  void Init(int tp);
  // Break effect, then back to the factory it came from (no pay).
  void BreakAndReclaim();

  // The gold rush counts the takings: it sets this when it wakes, and hears of each brick shot
  // down (a coin or a chip brick, and what it pays).
  static inline std::function<void(bool isCoin, float amount)> paid;

  static void RegisterType();

 protected:
  void OnCollisionEnter(const engine::Collision& other) override;
};

class GoldRushHitTrigger : public engine::Behaviour {
 public:
  // A gold brick reached the end line: the gold rush, which sets this, ends.
  static inline std::function<void()> reached;

  static void RegisterType();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
