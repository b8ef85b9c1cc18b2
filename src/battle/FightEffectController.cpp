#include "battle/FightEffectController.h"

#include "engine/core/TypeRegistry.h"

// The effects themselves are not drawn yet; callers already reach them through these entry points.
void FightEffectController::CreatOneChipsEff(const glm::vec3&) {}
void FightEffectController::CreateOneBreakEff(const glm::vec3&, BrickType) {}
void FightEffectController::CreateOneBossBreakEff(const glm::vec3&) {}
void FightEffectController::CreateOneLineAni(const glm::vec3&) {}
void FightEffectController::CreateOneEliteAni(BrickType, const glm::vec3&) {}

void FightEffectController::RegisterType() {
  engine::TypeRegistry::Global().Register<FightEffectController>("FightEffectController");
}
