#pragma once
// The cube challenge: destroyed cubes fill a bar towards the current milestone; a reached milestone
// pays its cash, and only a few may be collected a day.
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine

class CombatPanel : public UIPanelBase {
 public:
  static constexpr float kBarWidth = 592.0f;
  static constexpr float kBarHeight = 29.0f;

  engine::Ref<engine::Text> coin_text, pross_text, pross_text_bg, times_text;
  engine::Ref<engine::RectTransform> pross;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::GameObject> reward_tips;

  void ShowUI(const PanelArgs& args) override;
  void Refresh();
  void OnClickCollect();
  void OnClickBack();

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  void ShowClosed();
};
