#include "turret/BulletRecoverTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "turret/BulletAttr.h"

void BulletRecoverTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Bullet")) return;
  if (auto* bullet = other.GetComponent<BulletAttr>()) bullet->Recover();
}

void BulletRecoverTrigger::RegisterType() {
  engine::TypeRegistry::Global().Register<BulletRecoverTrigger>("BulletRecoverTrigger");
}
