/*
 * Passes numbered actions out to the installed SDK and queues the text messages that come back.
 * Outbound calls run straight through on the caller's thread, while inbound messages wait in one
 * mutex-guarded queue until Drain hands them over.
 */
#include "sdk/NativeChannel.h"

#include "sdk/DesktopNative.h"

std::mutex& NativeChannel::Lock() {
  static std::mutex m;
  return m;
}

std::deque<std::string>& NativeChannel::Queue() {
  static std::deque<std::string> q;
  return q;
}

std::unique_ptr<NativeSdk>& NativeChannel::Installed() {
  static std::unique_ptr<NativeSdk> sdk;
  return sdk;
}

void NativeChannel::Install(std::unique_ptr<NativeSdk> sdk) { Installed() = std::move(sdk); }

NativeSdk& NativeChannel::Sdk() {
  // Fills an empty slot, so Install with a null pointer brings the desktop layer back at the next
  // call.
  auto& sdk = Installed();
  if (!sdk) sdk = std::make_unique<DesktopNative>();
  return *sdk;
}

void NativeChannel::android_callaction_void(int action, const std::string& param) { Sdk().CallVoid(action, param); }

std::string NativeChannel::android_callaction_retstring(int action, const std::string& param) {
  return Sdk().CallRetString(action, param);
}

// Tag 0, an empty value and action 101 become "0#$##$#101".
void NativeChannel::SendMessage(int tag, const std::string& value, int action) {
  SendRawMessage(std::to_string(tag) + ACTION_MESSAGE_SEPARATOR + value + ACTION_MESSAGE_SEPARATOR +
                 std::to_string(action));
}

void NativeChannel::SendRawMessage(std::string message) {
  std::lock_guard guard(Lock());
  Queue().push_back(std::move(message));
}

void NativeChannel::Drain(const std::function<void(const std::string&)>& deliver) {
  while (true) {
    std::string message;
    {
      // The lock is released before deliver runs, so a handler may send messages itself; the same
      // Drain delivers those too.
      std::lock_guard guard(Lock());
      if (Queue().empty()) return;
      message = std::move(Queue().front());
      Queue().pop_front();
    }
    deliver(message);
  }
}

void NativeChannel::ClearMessages() {
  std::lock_guard guard(Lock());
  Queue().clear();
}
