#pragma once
// The elite brick's two pop-ups: the warning with its prize before it crosses the field, and the
// reward when it is broken. Both close by themselves after two seconds, or on a tap after 0.3 s.
#include <string>

#include "events/ActionDo.h"
#include "panels/RewardRows.h"
#include "panels/TimedPanel.h"

// The prize row both panels show.
class EliteTimedPanel : public TimedPanel {
 public:
  engine::Ref<engine::GameObject> coins, chips;
  int type = 0;
  std::string amount;

 protected:
  void Awake() override;
  // Fills the prize row: cash for Elite_1, chips for anything else.
  void ShowPrize();
};

class EliteComingPanel : public EliteTimedPanel {
 public:
  ED_Void closeAction;  // the elite's arrival; runs after the panel hides

  void BindAction(ED_Void action) { closeAction = std::move(action); }
  // args: type (BrickType as int), prize text (string), and optionally the arrival (ED_Void) as closeAction
  void ShowUI(const PanelArgs& args) override;

  static void RegisterType();

 protected:
  void OnClosed() override;
};

class EliteRewardPanel : public EliteTimedPanel {
 public:
  // args: type (BrickType as int), amount (float). The prize is credited at once and flies to the
  // bar when the panel closes.
  void ShowUI(const PanelArgs& args) override;

  static void RegisterType();

 protected:
  void OnClosed() override;

 private:
  ClosingFlights flights_;
};
