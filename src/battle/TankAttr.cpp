/*
 * Loads a tank's table data once at Start; changing level afterwards does not refresh it here.
 */
#include "battle/TankAttr.h"

#include "engine/core/TypeRegistry.h"

void TankAttr::Start() { data = TankConfig::Instance().GetTankDataByLevel(level); }

void TankAttr::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<TankAttr>("TankAttr")
      .Field("level", &TankAttr::level)
      .Field("levelLabel", &TankAttr::levelLabel);
}
