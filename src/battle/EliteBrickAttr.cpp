/*
 * Runs one elite from arrival to its return to the pool. Spawn resets the state a reused object
 * carries and starts the shuttle after a short pause; FixedUpdate then moves it back and forth
 * while fight is set. Bullet hits lower the health and report it through eliteHit. An elite leaves
 * either through HitByBullet, which raises eliteGone and opens the reward panel, or through
 * BreakAndReclaim, which does neither; both end in ReturnToPool.
 */
#include "battle/EliteBrickAttr.h"

#include <fmt/format.h>

#include "audio/AudioID.h"
#include "audio/LMSound2D.h"
#include "battle/BrickPool.h"
#include "battle/FightEffectController.h"
#include "data/EventRecord.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "turret/BulletAttr.h"
#include "util/GameTools.h"

using engine::BigInteger;

void EliteBrickAttr::Spawn(const BigInteger& h, BrickType type, float a) {
  // Set first, because the reward text and the resting colour below both depend on it.
  mType = type;
  transform().SetPosition(kArrival);
  gameObject().SetActive(true);
  amount = a;
  reclaim = false;
  fight = false;
  mReverse = false;
  if (healthLabel) healthLabel->text = GameTools::StringFormatShort(h, 0);
  if (rewardLabel) {
    rewardLabel->text = mType == BrickType::Elite_1 ? fmt::format("${}", amount)
                                                    : GameTools::StringFormatShort(fmt::format("{:.0f}", amount), 0);
  }
  if (body) body->color = Resting();
  heath = h;
  // A short still moment after the arrival burst; a pooled object reused before then starts afresh.
  CancelInvoke("fight");
  Invoke("fight", [this] {
    // The elite may have gone back to its pool within the 0.3 s; it must not start moving there.
    if (gameObject().activeInHierarchy()) fight = true;
  }, 0.3f);
}

void EliteBrickAttr::FixedUpdate() {
  if (!fight) return;
  // The gold rush holds the battle where it is; the elite waits with it.
  if (GameController::IsGamePaused()) return;
  const glm::vec3 target = mReverse ? mStartPosition : mEndPosition;
  const glm::vec3 here = transform().localPosition();
  const glm::vec3 to = target - here;
  const float step = speed * engine::Time::deltaTime();
  const float left = glm::length(to);
  // The last step snaps to the target instead of overshooting, which is what lets the exact float
  // comparison below succeed. At speed 6 a 0.02 s step covers 0.12 units, so with 0.05 left the
  // elite lands on the target and turns round.
  const glm::vec3 next = left <= step || left <= 0.0f ? target : here + to * (step / left);
  transform().SetLocalPosition(next);
  if (next.x == target.x && next.y == target.y) mReverse = !mReverse;
}

void EliteBrickAttr::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Bullet")) return;
  if (const BulletAttr* bullet = other.GetComponent<BulletAttr>()) HitByBullet(bullet->damage);
}

void EliteBrickAttr::HitByBullet(const BigInteger& damage) {
  heath -= damage;
  if (body) {
    body->color = red;
    // The delayed call is not bound to this object, so it holds a Ref and checks it before
    // touching the body. Resting is read when the call runs, so it gives the colour of the type
    // held at that moment.
    engine::Ref<EliteBrickAttr> self(this);
    engine::Tweens::DelayedCall(
        0.2f,
        [self] {
          if (self && self->body) self->body->color = self->Resting();
        },
        true);
  }
  // Clamped before it is reported or shown: a hit of 8 on 6 health gives 0, not -2.
  if (heath < 0) heath = 0;
  // The queue keeps the health left, so an elite that is sent back or saved comes back as hurt.
  if (!reclaim) {
    if (eliteHit) eliteHit(heath);
  }
  // Once reclaim is set, further bullets stop here, so the prize is paid once per Spawn.
  if (heath > 0 || reclaim) {
    if (healthLabel) healthLabel->text = GameTools::StringFormatShort(heath, 0);
    return;
  }
  reclaim = true;
  fight = false;
  // Read before the object goes back to the pool, so the burst appears where the elite was hit.
  const glm::vec3 pos = transform().position();
  ReturnToPool();
  if (FightEffectController* fx = FightEffectController::Instance()) fx->CreateOneBreakEff(pos, mType);
  if (eliteGone) eliteGone();
  ShowPanel("EliteRewardPanel", PanelArgs::Of(static_cast<int>(mType), amount));
  EventRecord::EliteDie();
}

// Leaves reclaim unset and eliteGone unraised, so listeners do not take this for a kill.
void EliteBrickAttr::BreakAndReclaim(bool audio) {
  if (audio) LMSound2D::PlayEffectOneShot(AudioID::brick_break, 1.0f);
  fight = false;
  const glm::vec3 pos = transform().position();
  ReturnToPool();
  if (FightEffectController* fx = FightEffectController::Instance()) fx->CreateOneBreakEff(pos, mType);
}

// The pool follows from mType, so mType must not change between Spawn and this call. Without a
// factory the object just stays hidden.
void EliteBrickAttr::ReturnToPool() {
  gameObject().SetActive(false);
  if (GameFactory* factory = Factory()) factory->Reclaim(static_cast<int>(BrickPool(mType)), &gameObject());
}

void EliteBrickAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<EliteBrickAttr>("EliteBrickAttr")
      .Field("healthLabel", &EliteBrickAttr::healthLabel)
      .Field("rewardLabel", &EliteBrickAttr::rewardLabel)
      .Field("body", &EliteBrickAttr::body)
      .Field("mType", &EliteBrickAttr::mType)
      .Field("mStartPosition", &EliteBrickAttr::mStartPosition)
      .Field("mEndPosition", &EliteBrickAttr::mEndPosition)
      .Field("speed", &EliteBrickAttr::speed)
      .Field("red", &EliteBrickAttr::red)
      .Field("white", &EliteBrickAttr::white)
      .Field("green", &EliteBrickAttr::green);
}
