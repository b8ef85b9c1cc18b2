#pragma once
// The action channel to the maker's native SDK. On Android these cross into the SDK's classes; on the
// desktop the DesktopNative layer plays its part. The SDK's answers come back through NativeMessages.
#include <memory>
#include <string>

#include "sdk/NativeSdk.h"

class NativeChannel {
 public:
  static constexpr const char* kClassName = "com.lm.base.LMLibraryAndroidKiln";

  static void android_callaction_void(int action, const std::string& param);
  static std::string android_callaction_retstring(int action, const std::string& param);

  // The SDK behind the channel; the desktop layer unless a test installs its own.
  static void Install(std::unique_ptr<NativeSdk> sdk);
  static NativeSdk& Sdk();

 private:
  static std::unique_ptr<NativeSdk>& Installed();
};
