#pragma once
// Short-lived battle effects at world positions given by the bricks: the chips sparkle, the break
// bursts, the elite arrival burst and the light trail to the frame. Pooled effects come from the
// game controller's factory and go back to it; the elite bursts are copies of scene templates.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "runtime/SingletonBase.h"
#include "tables/BattleTypes.h"

class GameFactory;

class FightEffectController : public MonoSingleton<FightEffectController> {
 public:

  engine::Color greeColor = engine::Color(0.25f, 0.85f, 0.4f, 1.0f);  // break burst of a cash brick
  nlohmann::json coinsEliteEff;  // object templates of the elite arrival bursts
  nlohmann::json chipsElteEff;

  void CreatOneChipsEff(const glm::vec3& pos);
  void CreateOneBreakEff(const glm::vec3& pos, BrickType type);
  void CreateOneBossBreakEff(const glm::vec3& pos);
  void CreateOneLineAni(const glm::vec3& pos);
  void CreateOneEliteAni(BrickType type, const glm::vec3& pos);

  static void RegisterType();

 protected:
  void Start() override;

 private:
  // A pooled effect placed at pos under `parent`, its particles started again.
  engine::GameObject* Take(int id, const glm::vec3& pos, engine::Transform& parent);
  // Back to the pool after `seconds` of game time.
  void ReclaimAfter(int id, engine::GameObject& effect, float seconds);

};
