/*
 * Forwards numbered actions to one process-wide SDK object, which the first call creates as
 * DesktopNative when none was installed.
 */
#include "sdk/NativeChannel.h"

#include "sdk/DesktopNative.h"

std::unique_ptr<NativeSdk>& NativeChannel::Installed() {
  static std::unique_ptr<NativeSdk> sdk;
  return sdk;
}

void NativeChannel::Install(std::unique_ptr<NativeSdk> sdk) { Installed() = std::move(sdk); }

NativeSdk& NativeChannel::Sdk() {
  auto& sdk = Installed();
  // After a null pointer is installed, the next call brings the desktop layer back.
  if (!sdk) sdk = std::make_unique<DesktopNative>();
  return *sdk;
}

void NativeChannel::android_callaction_void(int action, const std::string& param) { Sdk().CallVoid(action, param); }

std::string NativeChannel::android_callaction_retstring(int action, const std::string& param) {
  return Sdk().CallRetString(action, param);
}
