#pragma once
// A world for tests: seeded, headless, stepped frame by frame at 60 frames per second.
#include "engine/core/World.h"

namespace harness {

class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1234) : world_(Options(seed)) {}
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
  static engine::WorldOptions Options(uint64_t seed) {
    engine::WorldOptions o;
    o.randomSeed = false;
    o.seed = seed;
    o.headless = true;
    return o;
  }
  engine::World world_;
};

}  // namespace harness
