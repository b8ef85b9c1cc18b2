#include "battle/GoldRushBrickAttr.h"

#include "battle/FightEffectController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "play/GameController.h"
#include "pool/GameFactory.h"
#include "tables/BattleTypes.h"

void GoldRushBrickAttr::Init(int tp) {
  life = 2;
  type = tp;
  recliam = false;
  move = false;
}

void GoldRushBrickAttr::BreakAndReclaim() {
  engine::GameObject& self = gameObject();
  if (!self.activeSelf()) return;  // already broken this frame
  if (FightEffectController* effects = FightEffectController::Instance()) {
    effects->CreateOneBreakEff(transform().position(), type == 1 ? BrickType::USD_2 : BrickType::Normal_1);
  }
  // Stops the slide, which would otherwise go on moving the brick after the pool has taken it
  // back.
  engine::Tweens::Kill(transform());
  // Inactive at once, so no target search or sweep sees it until the factory has it back.
  self.SetActive(false);
  GameController* gc = GameController::Instance();
  if (GameFactory* factory = gc ? gc->gameFactory.get() : nullptr) {
    factory->Reclaim(static_cast<int>(poolId), &self);
  } else {
    engine::Destroy(&self);
  }
}

void GoldRushBrickAttr::OnCollisionEnter(const engine::Collision& other) {
  if (recliam) return;
  if (other.CompareTag("Floor")) {
    if (move) return;
    move = true;
    engine::Tweens::LocalMoveZ(transform(), kSlideEndZ, kSlideSeconds);
  } else if (other.CompareTag("Bullet")) {
    life -= 1;
    if (life > 0) return;
    recliam = true;
    const int kind = type;
    BreakAndReclaim();
    if (GoldRushBrickAttr::paid) GoldRushBrickAttr::paid(kind == 1, kind == 1 ? kCoinPay : kChipPay);
  }
}

void GoldRushBrickAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GoldRushBrickAttr>("GoldRushBrickAttr")
      .Field("poolId", &GoldRushBrickAttr::poolId);
}

void GoldRushHitTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("gBrick")) return;
  // Only a brick that slid there along the floor ends the run: one a bullet knocked through the air
  // before it landed would cut a run short in its first second, however well the player tapped.
  const auto* brick = other.gameObject().GetComponent<GoldRushBrickAttr>();
  if (brick && !brick->move) return;
  if (reached) reached();
}

void GoldRushHitTrigger::RegisterType() {
  engine::TypeRegistry::Global().Register<GoldRushHitTrigger>("GoldRushHitTrigger");
}
