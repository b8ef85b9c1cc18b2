#include "panels/QuitDialog.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "ui/ChildBinder.h"

void QuitDialog::SuperAwake() {
  DialogBase::SuperAwake();
  ChildBinder ui(*this);
  ui.Button("content/bg/yes", [this] { OnClickYes(); });
  ui.Button("content/bg/no", [this] { OnClickNo(); });
}

void QuitDialog::OnClickYes() {
  if (playSoundEffect) playSoundEffect("Game:ui_button1");
  engine::Application::Quit();
}

void QuitDialog::OnClickNo() {
  if (!hiding()) OnClickClose();
}

// Paused from the first moment it asks, as a panel that stops the game would be; the time scale it
// found comes back as the dialog starts to leave, so the game runs on under its exit.
void QuitDialog::OnBeginShow() {
  if (paused_) return;
  paused_ = true;
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
}

void QuitDialog::OnBeginHide() { Resume(); }

void QuitDialog::OnDestroy() { Resume(); }

void QuitDialog::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine::Time::SetTimeScale(timeScaleBefore_);
}

void QuitDialog::RegisterType() {
  engine::TypeRegistry::Global().Register<QuitDialog>("QuitDialog").Inherit<DialogBase>();
}
