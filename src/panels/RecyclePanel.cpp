#include "panels/RecyclePanel.h"

#include <string>

#include "audio/AudioID.h"
#include "audio/LMSound2D.h"
#include "board/TankController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"

void RecyclePanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(text, "bg/score/Text").Bind(tank, "bg/score/icon");
  ui.Button("bg/btn", [this] { OnClickConfirm(); });
  ui.Button("bg/back", [this] { OnClickCancel(); });
}

void RecyclePanel::ShowUI(const PanelArgs& args) {
  level = args.GetOr<int>(0, 1);
  refund = args.GetOr<engine::BigInteger>(1, engine::BigInteger(0));
  UIPanelBase::ShowUI(args);  // first: a panel never shown before binds its children as it wakes
  waiting_ = true;
  if (tank) LocalManager::SetSpriteByPath(tank.get(), "Things/Tank/Sprites/" + std::to_string(level), true);
  if (text) text->text = refund.ToString();
}

void RecyclePanel::OnClickConfirm() {
  if (!waiting_) return;  // a second tap during the closing animation sells nothing more
  waiting_ = false;
  LMSound2D::PlayEffectOneShot(AudioID::tank_trash, 1.0f);
  if (TankController* board = TankController::Instance()) board->RecycleTank();
  HideSelf(*this);
}

void RecyclePanel::OnClickCancel() {
  ReturnTank();
  HideSelf(*this);
}

void RecyclePanel::HideUI() {
  // Closed by anything but the confirm button (another panel, hide-all): the tank goes home rather
  // than hanging over the board with every later drag refused.
  ReturnTank();
  UIPanelBase::HideUI();
}

void RecyclePanel::OnDisable() { ReturnTank(); }

void RecyclePanel::ReturnTank() {
  if (!waiting_) return;
  waiting_ = false;
  if (TankController* board = TankController::Instance()) board->BackTank();
}

void RecyclePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<RecyclePanel>("RecyclePanel").Inherit<UIPanelBase>();
}
