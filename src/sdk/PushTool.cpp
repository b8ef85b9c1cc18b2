#include "sdk/PushTool.h"

#include "engine/core/Log.h"

bool PushTool::requiresUserPrivacyConsent = false;
std::string PushTool::extraMessage;

void PushTool::Init() {
  // The service's start (log level, alerts, consent, app id, handlers, observers) has nothing to
  // talk to here.
  engine::Log::Info("PushTool: push notifications are not part of the desktop build");
}

void PushTool::HandleNotificationReceived(const std::string&) {}

void PushTool::HandleNotificationOpened(const std::string&) {}

void PushTool::HandleInAppMessageClicked(const std::string& clickName) {
  extraMessage = "In-App Message opened with action.clickName " + clickName;
}
