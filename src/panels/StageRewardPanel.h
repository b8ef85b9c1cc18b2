#pragma once
// A stage was cleared for the first time: its reward is paid at once and shown for two seconds; a
// tap closes it sooner, but not in the first 0.3 s, so the tap that broke the last brick does not.
#include "engine/core/Routine.h"
#include "panels/RewardRows.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Text;
}

class StageRewardPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Text> titleLabel;
  RewardRows rows;
  bool clickEnable = false;
  bool showCheckin = false;

  // args: level (int), stage (int)
  void ShowUI(const PanelArgs& args) override;
  // A tap on the panel or its button; ignored until clickEnable.
  void OnClick();
  void Close();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Starts the 0.3 s and 2 s timers afresh; also when shown again while still open.
  void Arm();
  engine::Routine Timers();
  bool closing_ = false;
};
