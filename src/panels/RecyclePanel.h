#pragma once
// Asks before a tank dropped on the bin is sold. The tank hangs over the board until the player
// answers: confirm sells it for its refund, and any other way the panel closes sends it home.
#include "engine/math/BigInteger.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RecyclePanel : public UIPanelBase {
 public:
  engine::Ref<engine::Text> text;    // the refund
  engine::Ref<engine::Image> tank;
  int level = 0;
  engine::BigInteger refund;

  // args: level (int), refund (BigInteger)
  void ShowUI(const PanelArgs& args) override;
  void HideUI() override;
  void OnClickConfirm();
  void OnClickCancel();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // A lifted tank waits for this panel: exactly one of sell or return answers it.
  bool waiting_ = false;
  void ReturnTank();
};
