#pragma once
// A stage was cleared for the first time: its reward is paid at once and shown for two seconds; a
// tap closes it sooner, but not in the first 0.3 s, so the tap that broke the last brick does not.
#include "panels/RewardRows.h"
#include "panels/TimedPanel.h"

namespace engine {
class Text;
}

class StageRewardPanel : public TimedPanel {
 public:
  engine::Ref<engine::Text> titleLabel;
  RewardRows rows;
  bool showCheckin = false;

  // args: level (int), stage (int)
  void ShowUI(const PanelArgs& args) override;

  static void RegisterType();

 protected:
  void Awake() override;
  void OnClosed() override;
};
