#pragma once
// A world for tests: seeded, headless, stepped frame by frame at 60 frames per second. Its calendar
// starts at noon, local time, of a fixed day, so an hour of play never meets a midnight by chance and a
// test of days knows which day it is.
#include <ctime>

#include "engine/core/World.h"

namespace harness {

class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1234, int64_t calendarStart = CalendarStart())
      : world_(Options(seed, calendarStart)) {}
  // 2026-06-15 12:00 local time, in milliseconds since 1970.
  static int64_t CalendarStart() {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 5;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&noon)) * 1000;
  }

  engine::World& operator*() { return world_; }
  engine::World* operator->() { return &world_; }
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world_.Frame(dt);
  }
  // Steps until `seconds` have passed on the run's clock (which goes on while the game is suspended).
  void RunFor(double seconds, float dt = 1.0f / 60.0f) {
    double end = world_.time().runTime + seconds - 1e-9;
    while (world_.time().runTime < end) world_.Frame(dt);
  }

 private:
  static engine::WorldOptions Options(uint64_t seed, int64_t calendarStart) {
    engine::WorldOptions o;
    o.randomSeed = false;
    o.seed = seed;
    o.headless = true;
    o.calendarStart = calendarStart;
    return o;
  }
  engine::World world_;
};

}  // namespace harness
