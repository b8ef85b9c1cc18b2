#pragma once
// The gold rush's overlay (title, ten-second clock, tally, floating amounts, the tap that feeds the
// tanks' fire) and the reward panel that pays the tally and takes the game back to the battle.
#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class GoldRushPanel : public UIPanelBase {
 public:
  static constexpr float kRunSeconds = 10.0f;

  engine::Ref<engine::Transform> title, desc, textParent;
  engine::Ref<engine::Text> timeLabel, coinLabel, chipsLabel;
  engine::Ref<engine::Image> bar;
  engine::BigInteger chips;
  float coins = 0.0f;
  float gameTime = kRunSeconds;
  bool playing = false;

  void ShowUI(const PanelArgs& args) override;
  // A tap anywhere: the first dismisses the title and starts the run, later ones add firing credit.
  void TitleHide();
  void AddReward(bool isCoin, float amount);
  void FaildTrigger();
  void ShowText(int id);

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  engine::Routine Clock();
  void ShowLabels();
  void ShowClock();
  // The run is over: the reward panel follows half a second of real time later, once.
  void Finish();
  bool finished_ = false;
};

class GoldRushRewardPanel : public UIPanelBase {
 public:
  engine::Ref<engine::GameObject> chips, coins;
  engine::BigInteger mGetChip;
  float mGetCoin = 0.0f;

  // args: chips (BigInteger), coins (float)
  void ShowUI(const PanelArgs& args) override;
  void OnClickGet();

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  bool paid_ = true;  // nothing to pay until the panel is shown with a tally
};
