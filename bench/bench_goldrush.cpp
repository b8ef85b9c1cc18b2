// The gold rush in the real play scene, booted headless: five level-60 turrets on the stage's
// platforms, a tap every frame (the highest tap rate, so the turrets never run out of firing credit)
// and the spout pouring gold bricks for the run's ten seconds. One whole run warms the pools and the
// physics arrays; the second is measured: the cost of a frame and the heap allocations per frame
// (operator new, Bullet's allocator and GMP).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "alloc_counter.h"
#include "battle/BrickController.h"
#include "battle/GoldenRushController.h"
#include "board/TankController.h"
#include "harness/GameHarness.h"
#include "panels/GoldRushPanels.h"
#include "runtime/GameObjectCenter.h"
#include "ui/UIPanelManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens a run, dismisses the title and waits until it plays; false when the scene cannot.
bool BeginRun(harness::GameHarness& game, GoldenRushController& rush, GoldRushPanel& panel) {
  rush.OpenGoldenRush();
  game.Step();
  panel.TitleHide();
  return game.RunUntil([&] { return rush.IsPlaying(); }, 2.0);
}

// Taps every frame until the reward panel shows; returns the frames played.
template <class F>
int PlayRun(GoldRushPanel& panel, UIPanelBase& reward, F&& onFrame) {
  int frames = 0;
  while (!reward.gameObject().activeSelf() && frames < 60 * 15) {
    panel.TitleHide();  // a tap while playing: more firing credit
    onFrame();
    ++frames;
  }
  return frames;
}

void BM_GoldRush(benchmark::State& state) {
  bench::HookGmp();
  for (auto _ : state) {
    harness::GameHarness game{7};
    if (!game.Boot()) {
      state.SkipWithError("the play scene did not start");
      return;
    }
    TankController* board = TankController::Instance();
    GoldenRushController* rush = GoldenRushController::Instance();
    UIPanelManager* panels = UIPanelManager::Instance();
    GoldRushPanel* panel = panels ? panels->GetPanel<GoldRushPanel>() : nullptr;
    GoldRushRewardPanel* reward = panels ? panels->GetPanel<GoldRushRewardPanel>() : nullptr;
    if (!board || !rush || !panel || !reward) {
      state.SkipWithError("the gold rush is missing from the play scene");
      return;
    }
    for (int i = 0; i < 5; ++i) {
      board->DestroyObj(i);
      board->CreateTank(60, i, TankState::Fighting, false);
    }
    game.RunFor(1.0);

    // The warm-up run, collected as a player would.
    if (!BeginRun(game, *rush, *panel)) {
      state.SkipWithError("the first run did not start");
      return;
    }
    PlayRun(*panel, *reward, [&] { game->Frame(kFrame); });
    reward->OnClickGet();
    game.RunFor(1.0);

    if (!BeginRun(game, *rush, *panel)) {
      state.SkipWithError("the second run did not start");
      return;
    }
    std::vector<double> ms;
    ms.reserve(60 * 15);
    int bricksMax = 0;
    engine::Transform* bricks = GameObjectCenter::Instance()->goldRushBrickParent.get();
    bench::allocations = 0;
    bench::bulletAllocations = 0;
    bench::counting = true;
    const int frames = PlayRun(*panel, *reward, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      game->Frame(kFrame);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (bricks) bricksMax = std::max(bricksMax, bricks->childCount());
    });
    bench::counting = false;

    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double x : ms) sum += x;
    const double mean = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    state.counters["frames"] = frames;
    state.counters["ms_frame_mean"] = mean;
    state.counters["ms_frame_p99"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
    state.counters["frame_share_of_16.7ms"] = mean / (1000.0 / 60.0);
    state.counters["gold_bricks_max"] = bricksMax;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(bench::allocations) / frames : 0.0;
    state.counters["bullet_allocs_per_frame"] = frames ? static_cast<double>(bench::bulletAllocations) / frames : 0.0;
  }
}
BENCHMARK(BM_GoldRush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
