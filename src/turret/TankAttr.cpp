#include "turret/TankAttr.h"

#include <algorithm>
#include <cmath>

#include "audio/LMSound2D.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "runtime/GameObjectCenter.h"
#include "turret/BulletAttr.h"

namespace {

// Degrees between two rotations, as the shorter of the two ways round.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

// Normalised linear blend along the shorter arc.
glm::quat LerpRotation(const glm::quat& a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}

}  // namespace

void TankAttr::Start() { data = TankConfig::Instance().GetTankDataByLevel(level); }

void TankAttr::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  Turn(dt);
  AutoAim();
  dtTime += dt;
  const BuffController* buffs = BuffController::Instance();
  const double multiple = buffs ? buffs->speedMultiple : 1;
  const double interval = 1.0 / (data.shootSpeed * multiple);
  // A zero or negative rate gives an infinite or negative interval: such a row never fires.
  if (interval > 0.0 && interval <= static_cast<double>(dtTime)) {
    Shoot(false);
    dtTime = 0.0f;
  }
}

void TankAttr::Turn(float dt) {
  if (!roateEnable || state != TankState::Fighting) return;
  if (lerp_tm < 1.0f) {
    lerp_tm += dt * lerp_speed;
    transform().SetRotation(LerpRotation(raw_rotation, lookat_rotation, std::min(lerp_tm, 1.0f)));
  } else {
    transform().SetRotation(lookat_rotation);
    roateEnable = false;
  }
}

void TankAttr::AutoAim() {
  if (!autoAim || state != TankState::Fighting || autoInCd || goldRushTime) return;
  GameObjectCenter* center = GameObjectCenter::Instance();
  engine::Transform* bricks = center ? center->brickParent.get() : nullptr;
  if (!bricks || bricks->childCount() == 0) return;
  const glm::vec3 here = transform().position();
  const int n = std::min(bricks->childCount(), kAutoAimCandidates);
  engine::Transform* nearest = nullptr;
  float best = 0.0f;
  for (int i = 0; i < n; ++i) {
    engine::Transform* brick = bricks->GetChild(i);
    const glm::vec3 d = brick->position() - here;
    const float dist = glm::dot(d, d);
    if (!nearest || dist < best) {  // strictly nearer: the older brick wins a tie
      nearest = brick;
      best = dist;
    }
  }
  const glm::vec3 target = nearest->position();
  if (target.z > kAutoAimNearZ) return;
  aimTarget.Reset(&nearest->gameObject());
  per_second_rotate = kAutoAimSpeed;
  InitLookAtRotate(target);
  roateEnable = true;
  autoInCd = true;
  Invoke("autoInCd", [this] { autoInCd = false; }, kAutoAimPause);
}

void TankAttr::InitLookAtRotate(const glm::vec3& pos) {
  engine::Transform& t = transform();
  raw_rotation = t.rotation();
  // Turrets turn about the vertical only: a target above or below the barrels must not tip the
  // tank over, nor send its bullets into the floor.
  glm::vec3 flat = pos;
  flat.y = t.position().y;
  t.LookAt(flat, glm::vec3(0.0f, 1.0f, 0.0f));
  lookat_rotation = t.rotation();
  t.SetRotation(raw_rotation);
  lerp_tm = 0.0f;
  const float angle = AngleBetween(raw_rotation, lookat_rotation);
  // No angle to cover: the turn completes on the next step.
  lerp_speed = angle > 1e-4f ? per_second_rotate / angle : 1e9f;
}

void TankAttr::Aim(const glm::vec3& pos, float degreesPerSecond) {
  per_second_rotate = degreesPerSecond;
  InitLookAtRotate(pos);
  roateEnable = true;
  autoAim = false;
}

void TankAttr::HandAim(const glm::vec3& pos) {
  if (GameController::IsGamePaused()) return;
  Aim(pos, kHandAimSpeed);
}

void TankAttr::GoldAim(const glm::vec3& pos) {
  if (pos.y > 3.0f || pos.y < -1.0f) return;
  Aim(pos, kHandAimSpeed);
}

const engine::BigInteger& TankAttr::Damage() {
  if (!damageParsed_ || damageText_ != data.damage) {
    damageText_ = data.damage;
    damageParsed_ = true;
    if (auto parsed = engine::BigInteger::TryParse(data.damage)) {
      damage_ = *parsed;
    } else {
      engine::Log::Error(">>>>>炮台伤害不是整数: level {} damage \"{}\"", level, data.damage);
      damage_ = engine::BigInteger();
    }
  }
  return damage_;
}

void TankAttr::Shoot(bool force) {
  if ((goldRushTime && !force) || state != TankState::Fighting) return;
  ++volleys_;
  LMSound2D::PlayEffectOneShot("shoot1", 0.5f);
  GameFactory* factory = Factory();
  if (!factory) return;
  GameObjectCenter* center = GameObjectCenter::Instance();
  engine::Transform* parent = center ? center->bulletParent.get() : nullptr;
  const BuffController* buffs = BuffController::Instance();
  const bool up = buffs && buffs->speedUp;
  if (!bulletsPrewarmed_) {
    PrewarmBullets(*factory, up ? 2.0 : 1.0);
    bulletsPrewarmed_ = true;
  }
  const glm::vec3 velocity = transform().forward() * kBulletSpeed;
  const engine::BigInteger& damage = Damage();
  for (const auto& muzzle : generatePos) {
    if (!muzzle) continue;
    engine::GameObject* bullet = factory->GetBulletByLevel(level, true);
    if (!bullet) continue;
    bullet->SetActive(true);  // a fresh copy keeps its template's state
    bullet->transform().SetParent(parent, false);
    bullet->transform().SetPosition(muzzle->position());
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
    if (auto* attr = bullet->GetComponent<BulletAttr>()) attr->Init(damage, up);
  }
}

void TankAttr::PrewarmBullets(GameFactory& factory, double multiple) const {
  // The battle slots' turrets of this level share its pool: fill it to what they can have in the
  // air together, so a long battle's peak instantiates nothing.
  const int turrets = battleTurretsOfLevel ? std::max(battleTurretsOfLevel(level), 1) : 1;
  const double perTurret = static_cast<double>(generatePos.size()) * std::max(data.shootSpeed, 0.0) * multiple *
                           static_cast<double>(kBulletAirTime);
  if (!std::isfinite(perTurret)) return;
  factory.Prewarm(GameFactory::BulletPoolOf(level), static_cast<size_t>(std::ceil(perTurret * turrets)));
}

void TankAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<TankAttr>("TankAttr")
      .Field("level", &TankAttr::level)
      .Field("generatePos", &TankAttr::generatePos)
      .Field("levelLabel", &TankAttr::levelLabel)
      .Field("autoAim", &TankAttr::autoAim);
}
