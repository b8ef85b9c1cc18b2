#pragma once
// The one door for analytics events and ad revenue, and a few facts about the device.
#include <functional>
#include <string>

struct Platform {
  // Sends the event name, without values, to the install-attribution SDK and to the native SDK's
  // event tracking (which on the desktop records it).
  static void EventTrigger(const std::string& name);
  // The revenue of a completed rewarded video, as the attribution SDK's purchase event.
  static void WorthTrigger(const std::string& value);
  // Whether the screen has a notch or cut-out the top of the interface must clear.
  static bool HasNotchInScreen();
  // The redeem service's screen for the cash currency, through the hook the services' start-up sets.
  static void OpenRedeem();
  static inline std::function<void()> openRedeem;
  // The app's package id.
  static std::string BoundleID();
};
