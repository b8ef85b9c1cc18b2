#pragma once
// The action channel to the maker's native SDK and the messages it sends back.
// On Android these cross into the SDK's classes; on the desktop the DesktopNative layer plays its part.
// Outbound: a numbered action with one text parameter ("Y"/"N" for yes/no; two values joined by ";").
// Inbound: "tag#$#value#$#action" texts, queued from any thread and delivered on the main thread to
// the application object's Native_Callback.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class NativeSdk {
 public:
  virtual ~NativeSdk() = default;
  virtual void CallVoid(int action, const std::string& param) = 0;
  virtual std::string CallRetString(int action, const std::string& param) = 0;
};

class NativeChannel {
 public:
  static constexpr const char* kClassName = "com.lm.base.LMLibraryAndroidKiln";
  static constexpr const char* ACTION_MESSAGE_SEPARATOR = "#$#";

  static void android_callaction_void(int action, const std::string& param);
  static std::string android_callaction_retstring(int action, const std::string& param);

  // The SDK behind the channel; the desktop layer unless a test installs its own.
  static void Install(std::unique_ptr<NativeSdk> sdk);
  static NativeSdk& Sdk();

  // From the SDK side, any thread.
  static void SendMessage(int tag, const std::string& value, int action);
  static void SendRawMessage(std::string message);
  // Main thread: hands every queued message to `deliver`, oldest first.
  static void Drain(const std::function<void(const std::string&)>& deliver);
  static void ClearMessages();

 private:
  static std::mutex& Lock();
  static std::deque<std::string>& Queue();
  static std::unique_ptr<NativeSdk>& Installed();
};
