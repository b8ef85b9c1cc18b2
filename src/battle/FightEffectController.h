#pragma once
// Short-lived battle effects at world positions given by the bricks.
#include <glm/glm.hpp>

#include "battle/BattleTypes.h"
#include "engine/core/World.h"

class FightEffectController : public engine::Behaviour {
 public:
  static FightEffectController* Instance() { return sInstance.get(); }

  void CreatOneChipsEff(const glm::vec3& pos);
  void CreateOneBreakEff(const glm::vec3& pos, BrickType type);
  void CreateOneBossBreakEff(const glm::vec3& pos);
  void CreateOneLineAni(const glm::vec3& pos);
  void CreateOneEliteAni(BrickType type, const glm::vec3& pos);

  static void RegisterType();

 protected:
  void Awake() override { sInstance = this; }

 private:
  static inline engine::Ref<FightEffectController> sInstance;
};
