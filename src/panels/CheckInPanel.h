#pragma once
// The daily check-in: the seven days of the current week with their ticks, and today's reward, paid
// once. Days 1–7 are shown while the calendar is in its first week, days 8–14 for ever after.
#include <array>
#include <optional>

#include "config/CheckInConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

// One day of the week on the board.
class CheckInItemController : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> text, dayText;
  engine::Ref<engine::GameObject> ch, todayFrame;

  void SetContent(int type, double amount, bool check);
  // The day's number under the tile and the frame that marks today.
  void SetDay(int day, bool today);

  static void RegisterType();

 protected:
  void Awake() override;
};

class CheckInPanel : public UIPanelBase {
 public:
  std::array<engine::Ref<CheckInItemController>, 7> items;
  engine::Ref<engine::Button> cliaim;
  engine::Ref<engine::GameObject> tomorrow;
  std::optional<CheckModel> today_model;
  bool is_checkin = false;

  void ShowUI(const PanelArgs& args) override;
  void Refresh();
  void OnClickClaim();
  void OnClickBack();

  static void RegisterType();

 protected:
  void Awake() override;
};
