#pragma once
// The video box's offer: watch a video for a burst of free boxes, or discard the box.
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AdsBoxPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Button> btnClose, btnAD;
  engine::Ref<engine::Text> desc;
  engine::Ref<engine::Image> icon;
  int index = -1;  // the box's cell
  int level = 1;   // the tank level the box holds

  // args: cell (int), level (int)
  void ShowUI(const PanelArgs& args) override;
  void OnClickDiscard();
  void OnClickWatch();

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  void Refresh();
};
