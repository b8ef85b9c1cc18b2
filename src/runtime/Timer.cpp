/*
 * Starts a coroutine on the owner that waits, then calls the task unless it is empty.
 */
#include "runtime/Timer.h"

namespace {
engine::Routine RunLater(float delay, std::function<void()> task) {
  co_await engine::Wait(delay);
  if (task) task();
}
}  // namespace

void Timer::Schedule(engine::Behaviour& owner, float delay, std::function<void()> task) {
  behaviour = &owner;
  owner.StartCoroutine(RunLater(delay, std::move(task)));
}
