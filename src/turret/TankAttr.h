#pragma once
// A tank on the board and, in a battle slot, a turret. The board sets its state; in the Fighting
// state the turret turns towards its target (the nearest brick, or the player's finger) and fires
// a volley from every muzzle at its cadence.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Renderers.h"
#include "pool/PoolItemBase.h"
#include "tables/TankConfig.h"

class GameFactory;

// Turret states; the board moves tanks between them.
enum class TankState : int { None = 0, Normal = 1, SpeedUP = 2, DragIng = 3, Merge = 4, AutoMerge = 5, Fighting = 6 };

class TankAttr : public PoolItemBase {
 public:
  static constexpr float kBulletSpeed = 80.0f;     // world units per second
  static constexpr float kHandAimSpeed = 130.0f;   // degrees per second while a finger aims
  static constexpr float kAutoAimSpeed = 60.0f;    // degrees per second when aiming by itself
  static constexpr float kAutoAimPause = 0.15f;    // seconds between two automatic re-aims
  static constexpr int kAutoAimCandidates = 14;    // only the oldest bricks are considered
  static constexpr float kAutoAimNearZ = -5.0f;    // a brick past this is about to reach the turrets
  static constexpr float kBulletAirTime = 2.5f;    // seconds a bullet can stay on the lane: there and back

  // How many turrets of a level stand in the battle slots, as the merge board knows them; it sets
  // this when it wakes. Unset, a turret counts itself alone.
  static inline std::function<int(int level)> battleTurretsOfLevel;

  int level = 1;
  TankDataModel data;
  std::vector<engine::Ref<engine::Transform>> generatePos;
  engine::Ref<engine::TextMesh> levelLabel;
  TankState state = TankState::None;
  float dtTime = 0.0f;
  bool roateEnable = false;
  bool autoAim = true;
  engine::Ref<engine::GameObject> aimTarget;
  bool autoInCd = false;
  bool goldRushTime = false;
  glm::quat raw_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat lookat_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float per_second_rotate = 200.0f;
  float lerp_speed = 0.0f;
  float lerp_tm = 0.0f;

  void SetTankState(TankState s) { state = s; }
  TankState GetTankState() const { return state; }

  void Shoot(bool force);
  void HandAim(const glm::vec3& pos);
  void GoldAim(const glm::vec3& pos);
  void StopHandAim() { autoAim = true; }
  void InitLookAtRotate(const glm::vec3& pos);

  // Volleys fired since the object was made, whether by the cadence or by the gold rush.
  int volleys() const { return volleys_; }

  static void RegisterType();

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void Turn(float dt);
  void AutoAim();
  void Aim(const glm::vec3& pos, float degreesPerSecond);
  // The table's damage text is read once per row, not once per shot.
  const engine::BigInteger& Damage();
  void PrewarmBullets(GameFactory& factory, double multiple) const;

  engine::BigInteger damage_;
  std::string damageText_;
  bool damageParsed_ = false;
  int volleys_ = 0;
  bool bulletsPrewarmed_ = false;
};
