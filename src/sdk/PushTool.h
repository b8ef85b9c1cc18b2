#pragma once
// Starts the push-notification service, right after crash reporting. The desktop has none: Init
// says so (once a run, as the services start once) and the handlers are never called.
#include <string>

struct PushTool {
  static bool requiresUserPrivacyConsent;
  static std::string extraMessage;

  static void Init();

  // The service's handlers: received and opened notifications need nothing of the game; an in-app
  // message click is kept for whoever asks.
  static void HandleNotificationReceived(const std::string& notification);
  static void HandleNotificationOpened(const std::string& result);
  static void HandleInAppMessageClicked(const std::string& clickName);
};
