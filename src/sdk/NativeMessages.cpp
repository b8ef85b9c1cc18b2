/*
 * Keeps one process-wide queue of texts behind a mutex: senders append at the back, and Drain
 * takes from the front until nothing is left.
 */
#include "sdk/NativeMessages.h"

#include <deque>
#include <mutex>

#include "sdk/NativeActions.h"

namespace {
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

std::deque<std::string>& Queue() {
  static std::deque<std::string> q;
  return q;
}
}  // namespace

void NativeMessages::Send(int tag, const std::string& value, int action) {
  SendRaw(std::to_string(tag) + NativeActions::ACTION_MESSAGE_SEPARATOR + value +
          NativeActions::ACTION_MESSAGE_SEPARATOR + std::to_string(action));
}

void NativeMessages::SendRaw(std::string message) {
  std::lock_guard guard(Lock());
  Queue().push_back(std::move(message));
}

void NativeMessages::Drain(const std::function<void(const std::string&)>& deliver) {
  while (true) {
    std::string message;
    {
      // The lock covers the taking but not the delivery: the mutex is not recursive, so a deliver
      // that calls Send would otherwise deadlock.
      std::lock_guard guard(Lock());
      if (Queue().empty()) return;
      message = std::move(Queue().front());
      Queue().pop_front();
    }
    deliver(message);
  }
}

void NativeMessages::Clear() {
  std::lock_guard guard(Lock());
  Queue().clear();
}
