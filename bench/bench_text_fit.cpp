// Best-fit texts in a steady UI: what asking each for its size and texture costs per frame once
// fitted (no search, no allocation), against the first fit of a changed text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Measures size and texture queries on best-fit Text components in a headless World. BuildTexts
// puts them under one Canvas and returns plain pointers that do not own the components, so they
// must not outlive the World. One benchmark repeats the queries on 50 unchanged texts and counts
// allocations; the other rewrites a single text before each query.
std::vector<Text*> BuildTexts(World& w, int count) {
  GameObject& canvas = w.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  std::vector<Text*> texts;
  for (int i = 0; i < count; ++i) {
    GameObject& e = w.CreateGameObject("T" + std::to_string(i), &canvas.transform());
    e.AddComponent<RectTransform>().SetSizeDelta({200, 60});
    auto& t = e.AddComponent<Text>();
    t.text = "Des tanks moins chers en boutique ! " + std::to_string(i);
    t.fontSize = 40;
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 12;
    texts.push_back(&t);
  }
  return texts;
}

void BM_BestFitSteadyFrame(benchmark::State& state) {
  WorldOptions o;
  o.headless = true;
  World w(o);
  std::vector<Text*> texts = BuildTexts(w, 50);
  // Queried once before counting starts, so first-time work for these texts stays out of the
  // figures.
  for (Text* t : texts) t->mainTexture();
  bench::allocations = 0;
  bench::counting = true;
  for (auto _ : state) {
    for (Text* t : texts) {
      benchmark::DoNotOptimize(t->fittedFontSize());
      benchmark::DoNotOptimize(t->mainTexture());
    }
  }
  bench::counting = false;
  // Averaged over frames of 50 texts, not over single queries.
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BestFitSteadyFrame);

void BM_BestFitAfterTextChange(benchmark::State& state) {
  WorldOptions o;
  o.headless = true;
  World w(o);
  Text* t = BuildTexts(w, 1)[0];
  int n = 0;
  for (auto _ : state) {
    // The suffix runs from 0 to 99 and starts again, so each pass differs from the one before,
    // though strings recur after 100 passes.
    t->text = "Accélération gratuite : vos tanks tirent deux fois plus vite ! " + std::to_string(n++ % 100);
    benchmark::DoNotOptimize(t->fittedFontSize());
  }
}
BENCHMARK(BM_BestFitAfterTextChange);

}  // namespace

BENCHMARK_MAIN();
