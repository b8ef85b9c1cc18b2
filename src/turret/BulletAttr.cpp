#include "turret/BulletAttr.h"

#include "audio/AudioID.h"
#include "audio/LMSound2D.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"

void BulletAttr::Init(const engine::BigInteger& d, bool up) {
  damage = d;
  if (speedUp) speedUp->SetActive(up);
}

void BulletAttr::Recover() {
  // Two edges can report one bullet in the same step (their corners overlap): the first takes it.
  if (!gameObject().activeSelf()) return;
  if (GameFactory* factory = Factory()) factory->ReclaimBulletByLevel(level, &gameObject());
}

void BulletAttr::Update() {
  const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body && body->velocity() == glm::vec3(0.0f)) Recover();
}

void BulletAttr::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.CompareTag("Brick")) return;
  if (engine::Random::RangeInt(1, 100) <= kHitSoundChance) LMSound2D::PlayEffectOneShot(AudioID::Bullet(), 1.0f);
}

void BulletAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<BulletAttr>("BulletAttr")
      .Field("level", &BulletAttr::level)
      .Field("trailRenderer", &BulletAttr::trailRenderer)
      .Field("speedUp", &BulletAttr::speedUp);
}
