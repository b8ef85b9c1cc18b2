// The battle in the real play scene, booted headless. The full field: eight columns of stand-in bricks sliding towards
// the turrets and recycled at the turret row, five level-60 turrets firing three-muzzle volleys,
// bullets bouncing through the field. Reports the cost of a fixed step and of a frame, and the heap
// allocations per frame once warm (operator new, Bullet's allocator and GMP), which must be 0.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "app/GameTypes.h"
#include "battle/BrickController.h"
#include "board/TankController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "harness/GameHarness.h"
#include "play/GameController.h"
#include "runtime/GameObjectCenter.h"
#include "turret/TankAttr.h"

namespace {

constexpr int kColumns = 8;
constexpr float kPitch = 3.55f;       // rows of the lane
constexpr float kColumnWidth = 3.6f;  // eight columns across x -14.4..14.4
constexpr float kFarZ = -85.0f;
constexpr float kSlideSpeed = 6.0f;   // units per second, the middle of the lane's band

// A stand-in brick that, on a field of breaking bricks, breaks on its first hit.
class StandInBrick : public engine::Behaviour {
 public:
  bool hit = false;

 protected:
  void OnCollisionEnter(const engine::Collision& c) override { hit = hit || c.CompareTag("Bullet"); }
};

// Stand-in bricks: kinematic boxes tagged "Brick" under the brick parent, oldest first, sliding
// towards the turrets; one that reaches the turret row goes back to the far end as the youngest.
// With `breaking`, a brick that is hit leaves the field (below it, off the brick parent) and comes
// back at the far end when its slot wraps round, as destroyed bricks are replaced by new rows.
class StandInLane : public engine::Behaviour {
 public:
  float nearZ = 0.0f;
  bool breaking = false;
  engine::Transform* field = nullptr;
  engine::Transform* broken = nullptr;
  std::vector<StandInBrick*> bricks;

  void Build(engine::World& w, engine::Transform* parent, float near, bool breakOnHit) {
    nearZ = near;
    breaking = breakOnHit;
    field = parent;
    broken = &w.CreateGameObject("BrokenBricks").transform();
    const int rows = static_cast<int>((nearZ - kFarZ) / kPitch);
    bricks.reserve(static_cast<size_t>(rows * kColumns));
    // Rows as the waves lay them: max(n, 1) of the eight columns filled, n drawn from 0 to 7.
    std::mt19937 draw(7);
    for (int r = 0; r < rows; ++r) {
      int columns[kColumns] = {0, 1, 2, 3, 4, 5, 6, 7};
      std::shuffle(std::begin(columns), std::end(columns), draw);
      const int filled = std::max(static_cast<int>(draw() % kColumns), 1);
      for (int k = 0; k < filled; ++k) {
        const int c = columns[k];
        engine::GameObject& b = w.CreateGameObject("Brick", parent);
        b.tag = "Brick";
        b.AddComponent<engine::BoxCollider>().size = {3.2f, 4.0f, 3.2f};
        b.AddComponent<engine::Rigidbody>().isKinematic = true;
        b.transform().SetPosition({(static_cast<float>(c) - 3.5f) * kColumnWidth, 0.0f,
                                   nearZ - kPitch * static_cast<float>(r + 1)});
        bricks.push_back(&b.AddComponent<StandInBrick>());
      }
    }
  }

 protected:
  void Update() override {
    const float d = kSlideSpeed * engine::Time::deltaTime();
    for (StandInBrick* b : bricks) {
      engine::Transform& t = b->transform();
      glm::vec3 p = t.position();
      p.z += d;
      if (breaking && b->hit && p.y == 0.0f) {
        p.y = -50.0f;
        t.SetParent(broken, true);
      }
      if (p.z >= nearZ) {
        p.z -= nearZ - kFarZ;
        p.y = 0.0f;
        b->hit = false;
        t.SetParent(field, true);
        t.SetAsLastSibling();
      }
      t.SetPosition(p);
    }
  }
};

struct Run {
  harness::GameHarness game{7};
  StandInLane* lane = nullptr;
  engine::Transform* bullets = nullptr;

  bool Start(double shotsPerSecond, bool breaking) {
    if (!game.Boot()) return false;
    TankController* board = TankController::Instance();
    GameObjectCenter* center = GameObjectCenter::Instance();
    if (!board || !center || !center->brickParent || !center->bulletParent) return false;
    // The stand-in field replaces the waves: they neither spawn nor take damage.
    if (BrickController* waves = BrickController::Instance()) {
      waves->SetEnabled(false);
      waves->ReclaimAllBrick();
    }
    for (int i = 0; i < 5; ++i) {
      board->DestroyObj(i);
      if (!board->CreateTank(60, i, TankState::Fighting, false)) return false;
    }
    game.Step();  // the tanks read their table rows on their first frame
    if (shotsPerSecond > 0.0) {
      for (int i = 0; i < 5; ++i) board->mTanks[static_cast<size_t>(i)]->GetComponent<TankAttr>()->data.shootSpeed = shotsPerSecond;
    }
    const float row = board->mTanks[0]->transform().position().z;
    lane = &game->CreateGameObject("StandInLane").AddComponent<StandInLane>();
    lane->Build(*game, center->brickParent.get(), row - 8.0f, breaking);
    bullets = center->bulletParent.get();
    return true;
  }

  // Takes `n` level-60 bullets out at once, as a long battle's peak would, far below the field:
  // their bodies are built in the next step, and at rest they go back to the pool by themselves.
  void GrowBulletPool(int n) {
    GameFactory* f = GameController::Instance()->gameFactory.get();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* b = f->GetBulletByLevel(60, true);
      if (!b) break;
      b->SetActive(true);
      b->transform().SetParent(bullets, false);
      b->transform().SetPosition({static_cast<float>(i) * 2.0f, -500.0f, 0.0f});
      b->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    }
    game->Frame(0.02f);
    game->Frame(0.02f);
  }

  int LiveBullets() const {
    int n = 0;
    for (engine::Transform* c : bullets->children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

void BM_FullField(benchmark::State& state) {
  bench::HookGmp();
  for (auto _ : state) {
    Run run;
    if (!run.Start(static_cast<double>(state.range(0)), state.range(1) != 0)) {
      state.SkipWithError("the play scene did not start");
      return;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    run.GrowBulletPool(400);         // the bullet pool at a long battle's peak
    run.game.RunFor(60.0, kFrame);  // physics pairs and solver arrays reach their working sizes

    constexpr int kFrames = 1800;
    std::vector<double> withStep, withoutStep, all;
    withStep.reserve(kFrames);
    withoutStep.reserve(kFrames);
    all.reserve(kFrames);
    double live = 0.0, onField = 0.0;
    int liveMax = 0;
    bench::allocations = 0;
    bench::bulletAllocations = 0;
    bench::counting = true;
    for (int i = 0; i < kFrames; ++i) {
      const double fixedBefore = run.game->time().fixedTime;
      const auto t0 = std::chrono::steady_clock::now();
      run.game->Frame(kFrame);
      const auto t1 = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
      all.push_back(ms);
      (run.game->time().fixedTime > fixedBefore ? withStep : withoutStep).push_back(ms);
      const int n = run.LiveBullets();
      live += n;
      liveMax = std::max(liveMax, n);
      onField += run.lane->field->childCount();
    }
    bench::counting = false;
    const long long allocs = bench::allocations;

    auto mean = [](const std::vector<double>& v) {
      double s = 0;
      for (double x : v) s += x;
      return v.empty() ? 0.0 : s / static_cast<double>(v.size());
    };
    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    const double frame = mean(all);
    state.counters["ms_frame_mean"] = frame;
    state.counters["ms_frame_p99"] = sorted[sorted.size() * 99 / 100];
    state.counters["frame_share_of_16.7ms"] = frame / (1000.0 / 60.0);
    // A frame without a fixed step is the frame's own work; the difference is the fixed step.
    state.counters["ms_fixed_step"] = mean(withStep) - mean(withoutStep);
    state.counters["ms_frame_without_step"] = mean(withoutStep);
    state.counters["live_bullets_mean"] = live / kFrames;
    state.counters["live_bullets_max"] = liveMax;
    state.counters["bricks"] = static_cast<double>(run.lane->bricks.size());
    state.counters["bricks_on_field_mean"] = onField / kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / kFrames;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bench::bulletAllocations) / kFrames;
  }
}
// Arguments: volleys a second (0: the table's 3.95 at level 60; 8: about that under the speed-up;
// 50: one every fixed step), and whether a brick breaks on its first hit. Bricks that never break
// send nearly every bullet straight back out at the turrets' end within a third of a second; on a
// breaking field bullets reach the far edge and bounce back, which is a battle of level-60 turrets.
BENCHMARK(BM_FullField)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({8, 1})
    ->Args({50, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The lane alone, bricks sliding, rows spawning, the speed adapting: frames per second and
// allocations, separately for frames that lay a row.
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
  // Warm up until the field is full and the pools have grown to what a stage needs: through the end
  // of a stage (the lane reclaims every brick at once, the peak of effects and tweens), then on
  // until the next stage is under way.
  bool ended = false, restarted = false;
  for (int i = 0; i < 60 * 8 || (!restarted && i < 60 * 120); ++i) {
    const StageState before = bc->state;
    world.Frame(1.0f / 60.0f);
    ended = ended || bc->state == StageState::Failed || bc->state == StageState::Success;
    restarted = restarted || (ended && bc->state == StageState::Fighting && before != StageState::Fighting);
  }
  for (int i = 0; i < 60 * 2; ++i) world.Frame(1.0f / 60.0f);
  // A stage's end saves the player and plays its sound: counted apart from the rows.
  long long frames = 0, spawnFrames = 0, endFrames = 0, quietAllocs = 0, spawnAllocs = 0, endAllocs = 0;
  for (auto _ : state) {
    const int rowBefore = bc->currentStageRow;
    const StageState stateBefore = bc->state;
    bench::counting = true;
    const long long before = bench::allocations.load();
    world.Frame(1.0f / 60.0f);
    const long long used = bench::allocations.load() - before;
    bench::counting = false;
    const bool ended = bc->state != stateBefore;
    const bool laid = !ended && bc->currentStageRow != rowBefore;
    (ended ? endAllocs : laid ? spawnAllocs : quietAllocs) += used;
    spawnFrames += laid;
    endFrames += ended;
    ++frames;
  }
  const long long quiet = frames - spawnFrames - endFrames;
  auto per = [](long long allocs, long long n) { return n ? static_cast<double>(allocs) / static_cast<double>(n) : 0.0; };
  state.counters["allocs_per_quiet_frame"] = per(quietAllocs, quiet);
  state.counters["allocs_per_row"] = per(spawnAllocs, spawnFrames);
  state.counters["rows"] = static_cast<double>(spawnFrames);
  state.counters["stage_changes"] = static_cast<double>(endFrames);
  state.counters["allocs_per_stage_change"] = per(endAllocs, endFrames);
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_LaneFrames)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
