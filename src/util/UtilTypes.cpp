/*
 * Has each of the three widget classes register its own type.
 */
#include "util/UtilTypes.h"

#include "ui/TimerText.h"
#include "ui/Toast.h"
#include "ui/UScale.h"

void RegisterUtilTypes() {
  Toast::RegisterType();
  UScale::RegisterType();
  TimerText::RegisterType();
}
