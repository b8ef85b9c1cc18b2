/*
 * Carries a brick from the lane back to its pool. A bullet's collision leads to HitByBullet, which
 * either flashes the brick or, once its health is zero, pays coins or chips and score, returns it
 * to the pool and reports its stage through stageBrickGone. The objects are reused, so each new
 * use has to set the type first, then call StartMove and SetHealth. BreakAndReclaim is also the
 * way out for a sweep, which pays and reports nothing.
 */
#include "battle/BrickAttr.h"

#include <cmath>

#include "audio/AudioID.h"
#include "audio/LMSound2D.h"
#include "battle/BrickPool.h"
#include "battle/FightEffectController.h"
#include "config/GameConfig.h"
#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "turret/BulletAttr.h"
#include "util/GameTools.h"

using engine::BigInteger;

namespace {
void PayWithCoinFlyIn(std::function<void()> pay, int min, int max) {
  if (BrickAttr::coinFlyIn) {
    BrickAttr::coinFlyIn(std::move(pay), min, max);
  } else {
    pay();
  }
}
}  // namespace

void BrickAttr::SetLabel(const BigInteger& value) {
  if (healthLabel) healthLabel->text = GameTools::StringFormatShort(value, 0);
}

void BrickAttr::Awake() {
  // Room for the hit flash's shadow: a brick's first hit adds a child without growing the list.
  transform().ReserveChildren(static_cast<size_t>(transform().childCount()) + 1);
}

// The type must be set before this, since both factors depend on it. With h = 100 a USD brick gets
// health 300 and score 300, a boss health 100 and score 2000, and the label reads 100 for both.
void BrickAttr::SetHealth(const BigInteger& h) {
  SetLabel(h);
  heath = h;
  score = h;
  if (mType == BrickType::USD_2) {
    heath = h * 3;
    score = heath;
  } else if (mType == BrickType::Boss) {
    score = h * 20;
  }
}

// Clearing reclaim makes a reused brick payable again; left set from its last use, HitByBullet
// would only flash it. The first argument is not used.
void BrickAttr::StartMove(int, int stg) {
  pause = false;
  reclaim = false;
  stage = stg;
}

void BrickAttr::Update() {
  if (pause) return;
  if (GameController::IsGamePaused()) return;
  transform().Translate({0.0f, 0.0f, GameConfig::Values().brickSpeed * engine::Time::deltaTime()}, engine::Space::Self);
}

void BrickAttr::OnCollisionEnter(const engine::Collision& other) {
  if (!other.CompareTag("Bullet")) return;
  if (const BulletAttr* bullet = other.gameObject->GetComponent<BulletAttr>()) HitByBullet(bullet->damage);
}

BigInteger BrickAttr::ScoreMultipleThousandths(float multiple) {
  // Read as whole thousandths; a finer multiple is rounded rather than refused.
  const double thousandths = static_cast<double>(multiple) * 1000.0;
  const double rounded = std::round(thousandths);
  // The margin lets float error through: 1.1 gives about 1100.00002 and passes silently, while
  // 1.2344 gives 1234.4, is warned about and becomes 1234.
  if (std::abs(thousandths - rounded) > 0.01) {
    engine::Log::Warn("get_score_multiple {} has more than three decimals; {} thousandths used", multiple, rounded);
  }
  // NaN and infinity pass the test above without a warning, because comparing NaN is false, so
  // they have to be caught here.
  if (!std::isfinite(rounded) || rounded < 0.0) {
    engine::Log::Error("get_score_multiple {} is no usable multiple; 1 used", multiple);
    return 1000;
  }
  return static_cast<long>(rounded);
}

void BrickAttr::HitByBullet(const BigInteger& damage) {
  heath -= damage;
  if (heath < 0) heath = 0;
  if (heath > 0 || reclaim) {
    Flash();
    return;
  }
  // Set before anything is paid, so a further hit takes the flash branch and cannot pay twice.
  reclaim = true;
  GetReward();
  // Multiplied before dividing to keep the fraction's effect: a score of 7 at 1500 thousandths
  // gives 10500 / 1000 = 10, while dividing first would give 0.
  BigInteger paid = score * ScoreMultipleThousandths(GameConfig::Values().get_score_multiple) / 1000;
  if (const BuffController* buffs = BuffController::Instance(); buffs && buffs->doubleScore) paid *= 2;
  Data().AddScore(paid, false, false, false);
  const glm::vec3 pos = transform().position();
  if (FightEffectController* fx = FightEffectController::Instance()) {
    fx->CreatOneChipsEff(pos);
    fx->CreateOneLineAni(pos);
  }
  if (mType != BrickType::Boss) {
    BreakAndReclaim(true);
    if (stageBrickGone) stageBrickGone(stage);
    return;
  }
  if (FightEffectController* fx = FightEffectController::Instance()) fx->CreateOneBossBreakEff(pos);
  gameObject().SetActive(false);
  if (GameFactory* factory = Factory()) factory->Reclaim(static_cast<int>(PoolId::Brick_Boss), &gameObject());
  // The boss vanishes at once; its stage counts it gone a second later, after its break.
  const int stg = stage;
  // The call holds the stage number and not the brick, which is already back in its pool and may
  // be in use again.
  engine::Tweens::DelayedCall(
      1.0f,
      [stg] {
        if (stageBrickGone) stageBrickGone(stg);
      },
      true);
}

// The label is updated even when the pool gives no shadow.
void BrickAttr::Flash() {
  SetLabel(heath);
  GameFactory* factory = Factory();
  engine::GameObject* shadow = factory ? factory->Get(static_cast<int>(PoolId::Brick_shadow), true) : nullptr;
  if (!shadow) return;
  shadow->transform().SetParent(&transform(), false);
  shadow->transform().SetLocalPosition(glm::vec3(0.0f));
  shadow->name = "shadow";
  shadow->transform().SetLocalScale(glm::vec3(1.2f));
  // Bound to the shadow, the call never runs on a destroyed one; a plain pointer needs no heap.
  engine::Tweens::DelayedCall(
      0.15f,
      [shadow] {
        if (GameFactory* f = Factory()) f->Reclaim(static_cast<int>(PoolId::Brick_shadow), shadow);
      },
      true)
      .SetTarget(*shadow);
}

void BrickAttr::GetReward() {
  switch (mType) {
    case BrickType::USD_2:
      PayWithCoinFlyIn([] { Data().AddCoins(GameConst::UsdBrickWorth, true, false, false); }, 5, 12);
      break;
    case BrickType::Normal_1:
      Data().AddChips(GameConst::NormalBrickWorth, true, false, false);
      break;
    default:
      break;
  }
}

// The effect reads position and type, so it comes before the return to the pool. A sweep passes
// false and plays a single sound of its own.
void BrickAttr::BreakAndReclaim(bool audio) {
  if (audio) LMSound2D::PlayEffectOneShot(AudioID::brick_break, 1.0f);
  gameObject().SetActive(false);
  if (FightEffectController* fx = FightEffectController::Instance()) fx->CreateOneBreakEff(transform().position(), mType);
  if (GameFactory* factory = Factory()) factory->Reclaim(static_cast<int>(BrickPool(mType)), &gameObject());
}

void BrickAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<BrickAttr>("BrickAttr")
      .Field("healthLabel", &BrickAttr::healthLabel)
      .Field("pause", &BrickAttr::pause);
}
