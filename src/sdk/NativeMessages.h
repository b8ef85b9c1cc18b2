#pragma once
// The messages the native SDK sends back: "tag#$#value#$#action" texts, queued from any thread and
// delivered on the main thread to the application object's Native_Callback.
#include <functional>
#include <string>

class NativeMessages {
 public:
  // From the SDK side, any thread.
  static void Send(int tag, const std::string& value, int action);
  static void SendRaw(std::string message);
  // Main thread: hands every queued message to `deliver`, oldest first.
  static void Drain(const std::function<void(const std::string&)>& deliver);
  static void Clear();
};
