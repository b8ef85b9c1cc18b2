/*
 * Plays the battle's short effects, mostly from pools. Take fetches an effect and places it,
 * Restart clears what its last use left behind, and a timer or tween then gives it back under the
 * id it was taken with. Light trails differ in that BrickLineAttr reclaims them itself, and elite
 * bursts in that they are instantiated and destroyed. When no factory or effect is to be had, the
 * request is dropped without an error.
 */
#include "battle/FightEffectController.h"

#include <algorithm>

#include "battle/BrickLineAttr.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"

namespace {

// Pooled effects are reused: their particles start over and take the tint of this use.
void Restart(engine::GameObject& effect, const engine::Color* tint) {
  auto visit = [tint](engine::GameObject& o) {
    if (auto* particles = o.GetComponent<engine::ParticleSystem>()) {
      if (tint) particles->startColor = *tint;
      particles->Clear();
      particles->Play();
    }
    if (tint) {
      if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) sprite->color = *tint;
    }
  };
  visit(effect);
  for (engine::Transform* child : effect.transform().children()) visit(child->gameObject());
}

}  // namespace

engine::GameObject* FightEffectController::Take(int id, const glm::vec3& pos, engine::Transform& parent) {
  GameFactory* factory = Factory();
  if (!factory) return nullptr;
  engine::GameObject* effect = factory->Get(id, true);
  if (!effect) return nullptr;
  // Parenting with false keeps the local position, so the world position has to be set afterwards
  // or the parent's transform would shift it.
  effect->transform().SetParent(&parent, false);
  effect->transform().SetPosition(pos);
  return effect;
}

void FightEffectController::Start() {
  GameFactory* factory = Factory();
  if (!factory) return;
  // Every brick of a full lane may be hit and break within one effect's life: fill the pools to that
  // before the battle, so breaking a row instantiates nothing.
  const size_t lane = static_cast<size_t>(std::max(factory->Quantity(static_cast<int>(PoolId::Brick_1)), 0));
  // lane was clamped to 0 above because a negative quantity cast to size_t would ask for an
  // enormous pool.
  for (PoolId id : {PoolId::Effect_Brick_Miss, PoolId::Effect_Chips_Reward, PoolId::Effect_Line}) {
    factory->Prewarm(static_cast<int>(id), lane);
  }
  factory->Prewarm(static_cast<int>(PoolId::Effect_Boss_Brick), 1);
}

// Until the time is up the effect belongs to this timer. Reclaiming it elsewhere sooner could let
// the timer take it away from its next user.
void FightEffectController::ReclaimAfter(int id, engine::GameObject& effect, float seconds) {
  // The sequence stops with the effect, so the callback never sees it destroyed; a plain pointer keeps
  // the callback small enough to need no heap.
  engine::GameObject* held = &effect;
  engine::Tweens::CreateSequence()
      .AppendInterval(seconds)
      .AppendCallback([held, id] {
        if (GameFactory* factory = Factory()) factory->Reclaim(id, held);
      })
      .SetTarget(effect);
}

// The sparkle's life is its rise: from y = 2 it climbs to 2.8 in 0.6 s, and the end of the tween
// reclaims it.
void FightEffectController::CreatOneChipsEff(const glm::vec3& pos) {
  constexpr int id = static_cast<int>(PoolId::Effect_Chips_Reward);
  engine::GameObject* effect = Take(id, pos, transform());
  if (!effect) return;
  Restart(*effect, nullptr);
  // Bound to the effect's transform, the tween never completes on a destroyed effect.
  engine::Tweens::MoveY(effect->transform(), pos.y + 0.8f, 0.6f).OnComplete([effect] {
    if (GameFactory* factory = Factory()) factory->Reclaim(id, effect);
  });
}

void FightEffectController::CreateOneBreakEff(const glm::vec3& pos, BrickType type) {
  constexpr int id = static_cast<int>(PoolId::Effect_Brick_Miss);
  engine::GameObject* effect = Take(id, pos, transform());
  if (!effect) return;
  // White is passed as a real tint, not left out, because a pooled burst may still be green from a
  // cash brick.
  const engine::Color tint = type == BrickType::USD_2 || type == BrickType::Elite_1 ? greeColor : engine::Color::white();
  Restart(*effect, &tint);
  ReclaimAfter(id, *effect, 0.5f);
}

void FightEffectController::CreateOneBossBreakEff(const glm::vec3& pos) {
  constexpr int id = static_cast<int>(PoolId::Effect_Boss_Brick);
  engine::GameObject* effect = Take(id, pos, transform());
  if (!effect) return;
  // With no tint the boss burst keeps its own colours.
  Restart(*effect, nullptr);
  ReclaimAfter(id, *effect, 1.0f);
}

void FightEffectController::CreateOneLineAni(const glm::vec3& pos) {
  GameObjectCenter* center = GameObjectCenter::Instance();
  engine::Transform& parent = center && center->lineParent ? *center->lineParent : transform();
  // The first leg starts from this position, as SetStartPos does not move the object. The trail
  // therefore begins at height 2 and sinks to the waypoints' 1.5.
  engine::GameObject* effect = Take(static_cast<int>(PoolId::Effect_Line), glm::vec3(pos.x, 2.0f, pos.z), parent);
  if (!effect) return;
  // Cleared after the move, or a streak would join the place of the last use to the new one.
  if (auto* trail = effect->GetComponent<engine::TrailRenderer>()) trail->Clear();
  BrickLineAttr* line = effect->GetComponent<BrickLineAttr>();
  // An added component stays on the pooled object, so later uses find it. No ReclaimAfter is
  // needed here, since the line returns itself when its route ends.
  if (!line) line = &effect->AddComponent<BrickLineAttr>();
  line->SetStartPos(pos);
}

void FightEffectController::CreateOneEliteAni(BrickType type, const glm::vec3& pos) {
  const nlohmann::json& tmpl = type == BrickType::Elite_1 ? coinsEliteEff : chipsElteEff;
  // The templates start out null, so an elite whose template was not supplied arrives without a
  // burst.
  if (tmpl.is_null()) return;
  engine::GameObject* effect = engine::Instantiate(gameObject().world(), tmpl, &transform());
  if (!effect) return;
  effect->transform().SetPosition(pos);
  // This copy came from no pool, so it is destroyed after 0.5 s rather than reclaimed.
  gameObject().world().Destroy(*effect, 0.5f);
}

void FightEffectController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<FightEffectController>("FightEffectController")
      .Field("greeColor", &FightEffectController::greeColor)
      .Field("coinsEliteEff", &FightEffectController::coinsEliteEff)
      .Field("chipsElteEff", &FightEffectController::chipsElteEff);
}
