#pragma once
// The gold rush: a ten-second bonus on its own stage. The battle pauses, the fighting tanks move onto
// the stage's platforms, a spout pours gold bricks and the tanks fire while the player keeps tapping.
// The controller also runs the cooldown the HUD's button shows.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "runtime/SingletonBase.h"
#include "turret/TankAttr.h"

class GoldenRushController : public MonoSingleton<GoldenRushController> {
 public:
  static constexpr float kVolleyCost = 0.18f;
  static constexpr float kTapCredit = 0.3f;
  static constexpr int kBattleCells = 5;

  int leftTime = 0;             // cooldown seconds until the next run is offered
  float shootStateTime = 1.2f;  // firing credit; carried from one run to the next
  int brickCount = 0;           // 2 × the bricks spawned in this run
  // Scene data: the bottom button bar, put away during a run like the HUD, so its buttons cannot
  // open panels over the run.
  engine::Ref<engine::GameObject> bottomBar;

  // Set by the run's overlay: a destroyed gold brick's pay, and a brick that reached the end line.
  std::function<void(bool isCoin, float amount)> onReward;
  std::function<void()> onFaild;

  void OpenGoldenRush();
  void StartGame();
  void GameEnd();
  void BreakAllBricks();
  void AddShootStateTime() { shootStateTime += kTapCredit; }
  glm::vec3 FindOneBrick(const glm::vec3& pos) const;
  void CreateBrick();
  void StartShoot();
  void UpdateTime();
  void AddleftTime();

  // Called by the gold bricks and the end line.
  void AddReward(bool isCoin, float amount);
  void FaildTrigger();

  bool IsOpen() const { return opened_; }
  bool IsPlaying() const { return playing_; }

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  struct MovedTank {
    engine::Ref<TankAttr> tank;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  engine::Routine Cooldown();
  engine::Routine Spout();
  // Spout and firing off; the run's bricks stay where they are.
  void StopRun();
  void MoveTanksToStage();
  void ReturnTanks();
  // Bullets still in the air would hit the stage they were not fired at.
  static void RecoverBullets();

  std::array<MovedTank, kBattleCells> moved_{};
  engine::Coroutine spout_{};
  bool opened_ = false;
  bool playing_ = false;
};
