#pragma once
// An elite brick: a bonus target that shuttles across the lane at a fixed depth until it is shot
// down, and never reaches the bottom line. Bullets pass through it, each counting one hit as it
// enters; when its health is gone it pays its prize once through the elite reward panel.
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Color.h"
#include "engine/render/Renderers.h"
#include "pool/PoolItemBase.h"
#include "tables/BattleTypes.h"

class EliteBrickAttr : public PoolItemBase {
 public:
  static constexpr glm::vec3 kArrival{0.0f, 2.43f, -28.0f};

  engine::Ref<engine::TextMesh> healthLabel;
  engine::Ref<engine::TextMesh> rewardLabel;
  engine::Ref<engine::BoxRenderer> body;  // the armoured block whose colour flashes on a hit
  BrickType mType = BrickType::Elite_1;
  glm::vec3 mStartPosition{11.5f, 2.43f, -28.0f};
  glm::vec3 mEndPosition{-11.5f, 2.43f, -28.0f};
  float speed = 6.0f;
  bool mReverse = false;
  bool fight = false;
  engine::BigInteger heath;
  bool reclaim = false;
  float amount = 0.0f;
  engine::Color red = engine::Color(1.0f, 0.35f, 0.35f, 1.0f);
  engine::Color white = engine::Color::white();
  engine::Color green = engine::Color::white();

  void Spawn(const engine::BigInteger& h, BrickType type, float a);
  void HitByBullet(const engine::BigInteger& damage);
  // Off the field without its prize: break effect, back to its pool.
  void BreakAndReclaim(bool audio);

  // The wave controller keeps the elite queue: it sets these when it wakes, and hears of the health
  // left after each hit and of the elite shot down.
  static inline std::function<void(const engine::BigInteger& health)> eliteHit;
  static inline std::function<void()> eliteGone;

  static void RegisterType();

 protected:
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ReturnToPool();
  engine::Color Resting() const { return mType == BrickType::Elite_1 ? green : white; }
};
