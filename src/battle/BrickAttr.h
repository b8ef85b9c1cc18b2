#pragma once
// A brick of the lane: slides towards the turrets, takes bullet damage, and when its health is used
// up pays its kind's rewards once, breaks and tells the wave controller its stage lost one brick.
#include <functional>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Renderers.h"
#include "pool/PoolItemBase.h"
#include "tables/BattleTypes.h"

class BrickAttr : public PoolItemBase {
 public:
  engine::Ref<engine::TextMesh> healthLabel;
  bool pause = true;
  engine::BigInteger heath;
  engine::BigInteger score;
  BrickType mType = BrickType::Normal_1;
  bool reclaim = false;
  int stage = 1;

  // Shows h; a USD brick then holds three times h, a boss pays twenty times h in score.
  void SetHealth(const engine::BigInteger& h);
  void SetBrickType(BrickType type) { mType = type; }
  void StartMove(int reward, int stg);
  void HitByBullet(const engine::BigInteger& damage);
  void GetReward();
  // Off the field without reward: break effect, back to the pool.
  void BreakAndReclaim(bool audio);

  // The score multiple as thousandths (1 → 1000, 1.5 → 1500).
  static engine::BigInteger ScoreMultipleThousandths(float multiple);

  static void RegisterType();

  // How a cash brick's coins reach the balance: the balance panel sets its fly-in (which pays when it
  // lands); unset, they are paid at once.
  using CoinFlyIn = std::function<void(std::function<void()> pay, int min, int max)>;
  static inline CoinFlyIn coinFlyIn;
  // The wave controller counts each stage's bricks: it sets this when it wakes, and hears of every
  // brick of a stage that is gone.
  static inline std::function<void(int stage)> stageBrickGone;

 protected:
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& other) override;

 private:
  void Flash();
  void SetLabel(const engine::BigInteger& value);
};
