/*
 * Finds the BulletAttr on whatever enters with the Bullet tag and lets it recover itself, so the
 * choice of pool stays with the bullet.
 */
#include "battle/BulletRecoverTrigger.h"

#include "battle/BulletAttr.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

void BulletRecoverTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Bullet")) return;
  if (auto* bullet = other.GetComponent<BulletAttr>()) bullet->Recover();
}

void BulletRecoverTrigger::RegisterType() {
  engine::TypeRegistry::Global().Register<BulletRecoverTrigger>("BulletRecoverTrigger");
}
