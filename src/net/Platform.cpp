/*
 * Passes events, revenue and device questions straight on to the SDK wrappers and keeps no state
 * but the openRedeem hook, without which OpenRedeem only logs a warning.
 */
#include "net/Platform.h"

#include "engine/core/Log.h"
#include "net/SDKConfig.h"
#include "sdk/AttributionSdk.h"
#include "sdk/LMUtils.h"

void Platform::EventTrigger(const std::string& name) {
  AttributionSdk::TrackEvent(name);
  LMUtils::TrackEvent(name);
}

void Platform::WorthTrigger(const std::string& value) {
  // The currency is fixed, so value must be an amount in dollars.
  AttributionSdk::TrackEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", value}, {"af_quantity", "1"}});
}

bool Platform::HasNotchInScreen() { return LMUtils::HasNotchInScreen(); }

std::string Platform::BoundleID() { return SDKConfig::BundleID(); }

void Platform::OpenRedeem() {
  if (!openRedeem) {
    engine::Log::Warn("Platform: the redeem service has not been set up");
    return;
  }
  openRedeem();
}
