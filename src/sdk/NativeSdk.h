#pragma once
// What stands behind the native channel: the maker's SDK on Android, DesktopNative here, or a
// test's own. Outbound: a numbered action (NativeActions) with one text parameter.
#include <string>

class NativeSdk {
 public:
  virtual ~NativeSdk() = default;
  virtual void CallVoid(int action, const std::string& param) = 0;
  virtual std::string CallRetString(int action, const std::string& param) = 0;
};
