#pragma once
// The boss's three pop-ups: the warning when it appears, the success panel that pays the boss
// reward and moves the player to the next level, and the level-failed panel when it reaches the line.
#include "engine/core/Routine.h"
#include "panels/RewardRows.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Shows for two seconds of game time, then hides itself; the argument is not read.
class BossComingPanel : public UIPanelBase {
 public:
  static void RegisterType();

 protected:
  void OnEnable() override;

 private:
  engine::Routine HideLater();
};

// The level is complete. The reward is paid when it opens; the level advances on the button.
class BossSuccessPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Button> btnGet;
  engine::Ref<engine::GameObject> rewardTab;  // the next boss's cash prize
  RewardRows rows;

  // args: level (int)
  void ShowUI(const PanelArgs& args) override;
  void OnClickGet();

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  bool collected_ = true;  // the level advances once per showing
};

// The boss reached the line. The very first time, for a player who never had a speed-up, it offers
// one for free; otherwise it gives advice and shows what the boss would have paid.
class LevelFailedPanel : public UIPanelBase {
 public:
  engine::Ref<engine::GameObject> howSuccess, reward, freeSpeedUp;
  engine::Ref<engine::Image> tank;
  engine::Ref<engine::Button> btnContinue, btnSpeedUp;

  // args: first (bool)
  void ShowUI(const PanelArgs& args) override;
  void OnClickContinue();
  void OnClickSpeedUp();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override;
};
