#pragma once
// The offer made now and then after a low tank is bought or merged: watch a video and that tank
// becomes one of the highest level the store sells.
#include "ui/UIPanelBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MergeMorePanel : public UIPanelBase {
 public:
  engine::Ref<engine::Image> tank1, tank2;
  engine::Ref<engine::Text> desc;
  int level = 1;   // the low tank's level
  int index = -1;  // its cell

  // args: the tank's level, its cell (ints, or their text)
  void ShowUI(const PanelArgs& args) override;
  void OnClickWatch();
  void OnClickClose();

  static void RegisterType();

 protected:
  void Awake() override;
};
