/*
 * Keeps a calendar clock in four atomics: NowMillis adds the offset to the machine's time or,
 * while an owner is set, to that owner's start plus its last published time.
 */
#include "engine/core/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::WallClock {

namespace {
std::atomic<const void*> g_owner{nullptr};
std::atomic<int64_t> g_startMillis{0};
std::atomic<int64_t> g_simulatedMillis{0};
std::atomic<int64_t> g_offsetSeconds{0};
}  // namespace

int64_t MachineMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t NowMillis() {
  const int64_t base = g_owner.load() ? g_startMillis.load() + g_simulatedMillis.load() : MachineMillis();
  return base + g_offsetSeconds.load() * 1000;
}

void Simulate(const void* owner, int64_t startMillis) {
  // The owner is stored last, so a reader leaving the machine's clock finds the new start already
  // in place.
  g_startMillis = startMillis;
  g_simulatedMillis = 0;
  g_owner = owner;
}

void Publish(const void* owner, double simulatedSeconds) {
  if (g_owner.load() == owner) g_simulatedMillis = std::llround(simulatedSeconds * 1000.0);
}

void Release(const void* owner) {
  // A failed exchange overwrites its first argument, hence the local copy.
  const void* expected = owner;
  g_owner.compare_exchange_strong(expected, nullptr);
}

void SetOffset(int64_t seconds) { g_offsetSeconds = seconds; }
int64_t Offset() { return g_offsetSeconds; }

}  // namespace engine::WallClock
