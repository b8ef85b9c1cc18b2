/*
 * Calls the static RegisterType of six UI classes one after another, which makes them known by
 * name.
 */
#include "ui/UiTypes.h"

#include "ui/DialogBase.h"
#include "ui/TimerText.h"
#include "ui/Toast.h"
#include "ui/UIPanelBase.h"
#include "ui/UIPanelManager.h"
#include "ui/UScale.h"

void RegisterUiTypes() {
  UIPanelBase::RegisterType();
  DialogBase::RegisterType();
  UIPanelManager::RegisterType();
  Toast::RegisterType();
  UScale::RegisterType();
  TimerText::RegisterType();
}
