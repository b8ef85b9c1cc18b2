#pragma once
// The one door for analytics events.
#include <string>

struct Platform {
  // Sends the event name, without values, to event tracking.
  static void EventTrigger(const std::string& name);
  // Whether the screen has a notch or cut-out the top of the interface must clear.
  static bool HasNotchInScreen();
};
