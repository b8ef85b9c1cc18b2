/*
 * Hands registration to each turret type's own RegisterType, one call per class.
 */
#include "turret/TurretTypes.h"

#include "turret/BulletAttr.h"
#include "turret/BulletRecoverTrigger.h"
#include "turret/TankAttr.h"

void RegisterTurretTypes() {
  TankAttr::RegisterType();
  BulletAttr::RegisterType();
  BulletRecoverTrigger::RegisterType();
}
