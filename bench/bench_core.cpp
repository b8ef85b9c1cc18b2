// Per-frame cost of the engine core with many updating behaviours, and allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/StoreDatabase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0.0f;
  void Update() override {
    angle += 90.0f * engine::Time::deltaTime();
    transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
  void FixedUpdate() override { ticks++; }
  int ticks = 0;
};

class Blinker : public engine::Behaviour {
 public:
  int blinks = 0;
  engine::Routine Blink() {
    while (true) {
      co_await engine::Wait(0.15f);
      ++blinks;
    }
  }
  void Start() override {
    StartCoroutine(Blink());
    InvokeRepeating("tick", [this] { ++blinks; }, 0.0f, 1.0f);
  }
};

engine::WorldOptions Seeded() {
  engine::WorldOptions o;
  o.randomSeed = false;
  o.seed = 1;
  return o;
}

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
  engine::World world(Seeded());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = world.CreateGameObject("obj");
    o.AddComponent<Spinner>();
    if (i % 10 == 0) o.AddComponent<Blinker>();
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);  // past start-up and first-time growth

  bench::counting = true;
  long long allocsBefore = bench::allocations.load();
  long long frames = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Frame(1.0f / 60.0f);
    ++frames;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long long allocs = bench::allocations.load() - allocsBefore;
  state.counters["behaviours"] = static_cast<double>(count);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["share_of_60fps_frame"] = seconds / static_cast<double>(frames) / (1.0 / 60.0);
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

// A system lookup as components make it every frame (the renderer, the input, the tweens), in a
// world holding the game's usual systems, the one asked for added last.
void BM_GetSystem(benchmark::State& state) {
  engine::World world(Seeded());
  world.GetOrAddSystem<engine::InputSystem>();
  world.GetOrAddSystem<engine::EventSystem>();
  world.GetOrAddSystem<engine::TweenSystem>();
  world.GetOrAddSystem<engine::PhysicsSystem>();
  world.GetOrAddSystem<engine::StoreSystem>();
  world.GetOrAddSystem<engine::RenderSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(world.GetSystem<engine::RenderSystem>());
}
BENCHMARK(BM_GetSystem);

// A component lookup on an object of four, the one asked for last: the cost a scan of casts keeps,
// since components are also asked for by their base types (a graphic, a panel, a behaviour).
void BM_GetComponent(benchmark::State& state) {
  engine::World world(Seeded());
  auto& o = world.CreateGameObject("obj");
  o.AddComponent<Blinker>();
  o.AddComponent<engine::AudioSource>();
  o.AddComponent<engine::Camera>();
  o.AddComponent<Spinner>();
  for (auto _ : state) benchmark::DoNotOptimize(o.GetComponent<Spinner>());
}
BENCHMARK(BM_GetComponent);

}  // namespace

BENCHMARK_MAIN();
