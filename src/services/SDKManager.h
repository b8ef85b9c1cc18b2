#pragma once
// Starts the outside services at launch, in a fixed order, and binds the rewarded-video messages
// to the ad manager.
#include <string>

#include "runtime/SingletonBase.h"
#include "services/AndroidRedeem.h"

class SDKManager : public SingletonBase<SDKManager> {
 public:
  // The advertising id is saved for the redeem service, under the key it reads.
  static constexpr const char* kAdvertisingIdKey = AndroidRedeem::kAdvertisingIdKey;

  void Setup() override;
  // Safe to call again: each handler is bound once.
  void BindEvent();

  // The advertising id's answer: saved as it comes, then the services that read it start.
  static void OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error);

 private:
  bool reportingStarted_ = false;
};
