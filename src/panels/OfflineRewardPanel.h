#pragma once
// The points the tanks earned while the player was away: taken as they are, or tripled for a video.
// There is no way to refuse them; the controller keeps the offer until one of the two pays it.
#include "engine/math/BigInteger.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Text;
}

class OfflineRewardPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Text> text;  // the amount offered
  engine::BigInteger reward;

  // One argument: the amount's decimal text.
  void ShowUI(const PanelArgs& args) override;
  void OnClickTake();
  void OnClickTriple();

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  // Pays `amount` once per showing, clears the controller's offer and closes.
  void Pay(const engine::BigInteger& amount);
  bool paid_ = false;
};
