// The tank shop in the real play scene, booted headless: the first opening, which builds the sixty
// rows from the pool and fills them, and frames with the list open (the cost of drawing it and the
// heap allocations per frame once it is built), beside the same frames with the shop closed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "panels/ShopPanel.h"
#include "ui/UIPanelManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

ShopPanel* BootShop(harness::GameHarness& game, benchmark::State& state) {
  if (!game.Boot()) {
    state.SkipWithError("the play scene did not start");
    return nullptr;
  }
  UIPanelManager* panels = UIPanelManager::Instance();
  ShopPanel* shop = panels ? panels->GetPanel<ShopPanel>() : nullptr;
  if (!shop) state.SkipWithError("the shop is missing from the play scene");
  return shop;
}

void BM_ShopFirstOpen(benchmark::State& state) {
  bench::HookGmp();
  for (auto _ : state) {
    state.PauseTiming();
    harness::GameHarness game{7};
    ShopPanel* shop = BootShop(game, state);
    if (!shop) return;
    game.RunFor(1.0);
    bench::allocations = 0;
    bench::counting = true;
    state.ResumeTiming();
    UIPanelManager::Instance()->ShowUI<ShopPanel>();
    game->Frame(kFrame);
    state.PauseTiming();
    bench::counting = false;
    state.counters["rows"] = static_cast<double>(shop->Items().size());
    state.counters["allocs"] = static_cast<double>(bench::allocations);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopFirstOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ShopOpenFrames(benchmark::State& state) {
  bench::HookGmp();
  for (auto _ : state) {
    harness::GameHarness game{7};
    ShopPanel* shop = BootShop(game, state);
    if (!shop) return;
    // Argument 0 keeps the shop closed: the game's own figures, to read the shop's share against.
    if (state.range(0)) UIPanelManager::Instance()->ShowUI<ShopPanel>();
    game.RunFor(2.0);  // the entrance plays out, every row has had its first frame
    constexpr int kFrames = 600;
    std::vector<double> ms;
    ms.reserve(kFrames);
    bench::allocations = 0;
    bench::counting = true;
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      game->Frame(kFrame);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    bench::counting = false;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double x : ms) sum += x;
    state.counters["ms_frame_mean"] = sum / kFrames;
    state.counters["ms_frame_p99"] = ms[kFrames * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations) / kFrames;
  }
}
BENCHMARK(BM_ShopOpenFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Drawn frames on the software renderer (the headless screenshot path) while the list is swept
// through all sixty rows and back, as a long drag would; argument 0 draws the game with the shop
// closed, 2 the shop open and still. The mask leaves the rows out of view undrawn, so the cost is
// that of the rows in view.
void BM_ShopScrollDrawn(benchmark::State& state) {
  bench::HookGmp();
  for (auto _ : state) {
    harness::GameHarness game{7};
    harness::Offscreen screen(game);
    ShopPanel* shop = BootShop(game, state);
    if (!shop || !screen.ok()) {
      if (!screen.ok()) state.SkipWithError("no off-screen display");
      return;
    }
    if (state.range(0)) UIPanelManager::Instance()->ShowUI<ShopPanel>();
    game.RunFor(2.0);
    constexpr int kFrames = 600;
    const float top = ShopPanel::kRowHeight * 59.0f;
    const auto scroll = [&](int i) {
      const float sweep = static_cast<float>(i % 300) / 300.0f;
      if (state.range(0) == 1) shop->Scoroll->SetAnchoredPosition({0.0f, top * (i < 300 ? sweep : 1.0f - sweep)});
    };
    // One sweep first: a row's texts are drawn into textures the first time it comes into view.
    for (int i = 0; i < kFrames; ++i) {
      scroll(i);
      game->Frame(kFrame);
    }
    std::vector<double> ms;
    ms.reserve(kFrames);
    bench::allocations = 0;
    bench::counting = true;
    for (int i = 0; i < kFrames; ++i) {
      scroll(i);
      const auto t0 = std::chrono::steady_clock::now();
      game->Frame(kFrame);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    bench::counting = false;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double x : ms) sum += x;
    state.counters["ms_frame_mean"] = sum / kFrames;
    state.counters["ms_frame_p99"] = ms[kFrames * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations) / kFrames;
  }
}
BENCHMARK(BM_ShopScrollDrawn)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
