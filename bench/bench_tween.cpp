// 500 tweens running at once, advanced one frame at a time: moves, scales and rotations of
// transforms, looping forever so the count stays put.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

void BM_FiveHundredTweens(benchmark::State& state) {
  WorldOptions options;
  options.randomSeed = false;
  options.seed = 3;
  World world(options);
  for (int i = 0; i < 500; ++i) {
    Transform& t = world.CreateGameObject("Item").transform();
    const float f = static_cast<float>(i);
    switch (i % 4) {
      case 0: Tweens::Move(t, {f, 1, 0}, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad); break;
      case 1: Tweens::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true); break;
      case 2: Tweens::LocalRotate(t, {0, 0, 360}, 1.0f, RotateMode::LocalAxisAdd).SetLoops(-1); break;
      case 3:
        Tweens::CreateSequence()
            .Append(Tweens::LocalMoveY(t, 5.0f, 0.0f))
            .Append(Tweens::LocalMoveY(t, -5.0f, 0.8f))
            .SetEase(Ease::OutQuart)
            .SetLoops(-1);
        break;
    }
  }
  world.Frame(1.0f / 60);  // first frame takes the start values
  bench::allocations = 0;
  bench::counting = true;
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    ++frames;
  }
  bench::counting = false;
  state.counters["tweens"] = Tweens::ActiveCount();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FiveHundredTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
