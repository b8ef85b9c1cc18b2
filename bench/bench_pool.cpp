// Taking from and returning to a warm pool: the battle does this every frame, so it must not allocate.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/GameTypes.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "pool/GameFactory.h"

namespace {
// Times batches of 32 Get calls followed by 32 Reclaim calls on a GameFactory built from a JSON
// node, and reports the allocations per pair. RegisterGameTypes runs before Instantiate, which is
// given the component type only as a string. The template's quantity of 64 is twice the 32 objects
// held at once.
void BM_GetReclaimWarmPool(benchmark::State& state) {
  RegisterGameTypes();
  engine::WorldOptions o;
  o.randomSeed = false;
  engine::World world(o);
  nlohmann::json node = {
      {"name", "Factory"},
      {"components",
       {{{"type", "GameFactory"},
         {"templates", {{{"id", "Brick_1"}, {"template", {{"name", "Brick"}}}, {"quantity", 64}}}}}}}};
  GameFactory& f = *engine::Instantiate(world, node)->GetComponent<GameFactory>();
  engine::GameObject& lane = world.CreateGameObject("Lane");
  std::vector<engine::GameObject*> live;
  // Reserved before counting starts: 32 pushes fit without regrowth, and clear keeps the storage
  // for the next batch.
  live.reserve(32);
  long long pairs = 0;
  bench::counting = true;
  long long before = bench::allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      engine::GameObject* b = f.Get(static_cast<int>(PoolId::Brick_1), true);
      b->transform().SetParent(&lane.transform(), false);
      live.push_back(b);
    }
    for (auto* b : live) f.Reclaim(static_cast<int>(PoolId::Brick_1), b);
    live.clear();
    pairs += 32;
  }
  state.counters["allocs_per_pair"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(pairs);
  state.SetItemsProcessed(pairs);
}
BENCHMARK(BM_GetReclaimWarmPool);
}  // namespace

BENCHMARK_MAIN();
