#pragma once
// Points for a rewarded video. The amount is what the best tank on sale costs when the panel
// opens, and stays that amount until the video pays it, whatever the store does meanwhile.
#include "engine/math/BigInteger.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Text;
}

class GetScorePanel : public UIPanelBase {
 public:
  engine::Ref<engine::Text> text;   // the points offered
  engine::Ref<engine::Text> times;  // videos of this kind left today
  engine::BigInteger score;

  // No arguments.
  void ShowUI(const PanelArgs& args) override;
  void OnClickWatch();

  static void RegisterType();

 protected:
  void Awake() override;
};
