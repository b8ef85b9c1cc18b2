// Loading every table the game reads at start-up: files read and parsed afresh each time.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "locale/LocalManager.h"
#include "tables/LevelConfig.h"
#include "tables/TankConfig.h"

namespace {
void BM_LoadEveryTable(benchmark::State& state) {
  engine::WorldOptions o;
  o.randomSeed = false;
  engine::World world(o);
  for (auto _ : state) {
    engine::Resources::Clear();  // no cached text: every file is read again
    TankConfig::Instance().Setup();
    LevelConfig::Instance().Setup();
    LocalManager::Instance().Setup();
    benchmark::DoNotOptimize(TankConfig::Instance().mTankData.data());
  }
  if (TankConfig::Instance().mTankData.size() != 60) state.SkipWithError("the tank table did not load");
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
