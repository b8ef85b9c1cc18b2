#pragma once
// "Now" on the calendar, in milliseconds since 1970 in universal time. A window reads the machine's
// clock; a headless world reads its start plus its simulated time, so a headless run of days crosses
// each midnight as a device would, in seconds of real time. An offset moves either clock (tests, the
// debug panel's time travel). Any thread may read it; the simulating world publishes each frame.
#include <cstdint>

namespace engine::WallClock {

int64_t NowMillis();
inline int64_t NowSeconds() { return NowMillis() / 1000; }
int64_t MachineMillis();

// From now on the calendar is `startMillis` plus what `owner` publishes (its simulated seconds).
void Simulate(const void* owner, int64_t startMillis);
void Publish(const void* owner, double simulatedSeconds);
// Back to the machine's clock, when `owner` is the one simulating.
void Release(const void* owner);

void SetOffset(int64_t seconds);
int64_t Offset();

}  // namespace engine::WallClock
