#include "net/Platform.h"

#include "sdk/LMUtils.h"

void Platform::EventTrigger(const std::string& name) { LMUtils::TrackEvent(name); }

bool Platform::HasNotchInScreen() { return LMUtils::HasNotchInScreen(); }
