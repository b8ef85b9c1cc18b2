// The lane of the real play scene, booted headless: bricks sliding, rows spawning, the speed
// adapting. Reports frames per second and allocations, separately for frames that lay a row.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/GameTypes.h"
#include "battle/BrickController.h"
#include "engine/core/World.h"

namespace {
void BM_LaneFrames(benchmark::State& state) {
  RegisterGameTypes();
  engine::WorldOptions o;
  o.randomSeed = false;
  o.seed = 7;
  engine::World world(o);
  world.scenes().LoadScene("LoadScene");
  for (int i = 0; i < 600 && world.scenes().activeScene().name() != "GameScene"; ++i) world.Frame(1.0f / 60.0f);
  BrickController* bc = BrickController::Instance();
  if (!bc) {
    state.SkipWithError("no wave controller in the play scene");
    return;
  }
  // Warm up until the field is full and the pools have grown to what a stage needs.
  for (int i = 0; i < 60 * 8; ++i) world.Frame(1.0f / 60.0f);
  long long frames = 0, spawnFrames = 0, quietAllocs = 0, spawnAllocs = 0;
  for (auto _ : state) {
    const int rowBefore = bc->currentStageRow;
    const StageState stateBefore = bc->state;
    bench::counting = true;
    const long long before = bench::allocations.load();
    world.Frame(1.0f / 60.0f);
    const long long used = bench::allocations.load() - before;
    bench::counting = false;
    const bool laid = bc->currentStageRow != rowBefore || bc->state != stateBefore;
    (laid ? spawnAllocs : quietAllocs) += used;
    spawnFrames += laid;
    ++frames;
  }
  const long long quiet = frames - spawnFrames;
  state.counters["allocs_per_quiet_frame"] = quiet ? static_cast<double>(quietAllocs) / static_cast<double>(quiet) : 0.0;
  state.counters["allocs_per_row"] =
      spawnFrames ? static_cast<double>(spawnAllocs) / static_cast<double>(spawnFrames) : 0.0;
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_LaneFrames)->Iterations(600)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
