// The lane workload: bricks sliding down eight columns, five turrets pouring bullets into them.
// Fixed so that runs compare: 3000 steps at 50 Hz from seed 7.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// Measures step time, contacts and heap allocations for a lane of pooled boxes and spheres. Build
// creates the objects up front; each FixedUpdate then slides and recycles bricks, adds rows,
// recycles bullets and fires, in that order. A brick that breaks in its collision callback is only
// deactivated there, and Lane returns it to the pool in its next FixedUpdate. Build has to run
// before counting starts, since it allocates the pools and sets the lane running.
constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr float kPitch = 3.55f;
constexpr float kBrickSpeed = 6.0f;
constexpr float kBulletSpeed = 80.0f;
// Half of kStep, so after the first step each turret fires twice a step: five turrets give 10
// bullets a step, 500 a second.
constexpr float kFireInterval = 0.01f;
constexpr int kBrickLayer = 9, kBulletLayer = 10;

class LaneBrick : public Behaviour {
 public:
  int health = 0;
  long long* destroyed = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    // Health is 0 once a brick is broken, so further contacts cannot take it below zero or count
    // it as destroyed twice.
    if (health <= 0 || !c.CompareTag("Bullet")) return;
    if (--health == 0) {
      ++*destroyed;
      gameObject().SetActive(false);
    }
  }
};

class Lane : public Behaviour {
 public:
  // Objects move between a pool and its live list and are never in both, so neither list outgrows
  // the number built.
  std::vector<GameObject*> brickPool, bulletPool;
  std::vector<LaneBrick*> bricks;  // live, oldest first
  struct Live {
    Rigidbody* body;
    float age;
  };
  std::vector<Live> bullets;
  float slid = 0.0f;
  double now = 0.0;
  double nextShot[5] = {0, 0, 0, 0, 0};
  long long destroyed = 0;
  bool running = false;

  void Build(World& w) {
    // Enough for a full lane: 80 units of slide at a pitch of 3.55 hold about 23 rows, at most 184
    // bricks.
    for (int i = 0; i < 220; ++i) {
      GameObject& o = w.CreateGameObject("Brick");
      o.tag = "Brick";
      o.layer = kBrickLayer;
      o.AddComponent<BoxCollider>().size = {3.2f, 4.0f, 3.2f};  // tall in y, see the bullet tests
      o.AddComponent<Rigidbody>().isKinematic = true;
      o.AddComponent<LaneBrick>().destroyed = &destroyed;
      // Spaced 5 apart for boxes 4 tall, so the waiting bricks do not overlap during the step
      // below.
      o.transform().SetPosition({0, -100.0f - 5.0f * static_cast<float>(i), 0});
      brickPool.push_back(&o);
    }
    // Covers the peak: 10 bullets a step, each kept for at most about 4 s or 200 steps, is roughly
    // 2000 in flight.
    for (int i = 0; i < 2200; ++i) {
      GameObject& o = w.CreateGameObject("Bullet");
      o.tag = "Bullet";
      o.layer = kBulletLayer;
      auto& c = o.AddComponent<SphereCollider>();
      c.radius = 0.3f;
      c.material = {1.0f, 0.0f};
      auto& rb = o.AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
      o.transform().SetPosition({50, 0, 3.0f * static_cast<float>(i)});
      bulletPool.push_back(&o);
    }
    // One step gives every pooled object its body; the pools then wait, inactive.
    w.Frame(kStep);
    for (GameObject* o : brickPool) o->SetActive(false);
    for (GameObject* o : bulletPool) o->SetActive(false);
    // Reserved to pool size so that pushing to the live lists never reallocates while allocations
    // are being counted.
    bricks.reserve(brickPool.size());
    bullets.reserve(bulletPool.size());
    SpawnRow(-80.0f);
    running = true;
  }

  void SpawnRow(float z) {
    const int gap = gameObject().world().random().Range(0, 8);
    for (int c = 0; c < 8; ++c) {
      if (c == gap || brickPool.empty()) continue;
      GameObject* o = brickPool.back();
      brickPool.pop_back();
      o->transform().SetPosition({12.4f - kPitch * static_cast<float>(c), 0.0f, z});
      o->SetActive(true);
      auto* b = o->GetComponent<LaneBrick>();
      b->health = 1000;
      bricks.push_back(b);
    }
  }

  // Aims at the nearest of the oldest bricks, or straight down the lane when there are none.
  // `late` is how long ago within the step the shot was due: at 0.01 s the bullet starts 0.8 units
  // along its path, with that much age already.
  void Fire(const glm::vec3& muzzle, float late) {
    if (bulletPool.empty()) return;
    glm::vec3 dir(0, 0, -1);
    float best = 1e30f;
    // Bricks are kept oldest first, so the front of the list holds those nearest the turrets; 14
    // is two rows of seven, which bounds the search per shot.
    const size_t oldest = std::min<size_t>(bricks.size(), 14);
    for (size_t i = 0; i < oldest; ++i) {
      const glm::vec3 d = bricks[i]->transform().position() - muzzle;
      // Squared distance is enough for comparing, and saves a square root per brick.
      const float dist = glm::dot(d, d);
      if (dist < best) {
        best = dist;
        dir = glm::normalize(glm::vec3(d.x, 0, d.z));
      }
    }
    GameObject* o = bulletPool.back();
    bulletPool.pop_back();
    // A shot fired earlier in the step has already travelled its share of it.
    o->transform().SetPosition(muzzle + dir * (kBulletSpeed * late));
    o->SetActive(true);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetVelocity(dir * kBulletSpeed);
    bullets.push_back({rb, late});
  }

  void FixedUpdate() override {
    if (!running) return;
    now += kStep;
    // Bricks: broken ones leave, the rest slide; the far row follows every pitch of slide.
    size_t w = 0;
    for (LaneBrick* b : bricks) {
      GameObject& o = b->gameObject();
      if (o.activeSelf()) {
        o.transform().Translate({0, 0, kBrickSpeed * kStep}, Space::World);
        if (o.transform().position().z >= 0.0f) o.SetActive(false);
      }
      // Tested again because a brick can be inactive for two reasons: it broke since the last
      // step, or it has just reached z = 0 above.
      if (o.activeSelf()) {
        // Compacts in place: w never passes the read position, and survivors keep the oldest-first
        // order that Fire relies on.
        bricks[w++] = b;
      } else {
        brickPool.push_back(&o);
      }
    }
    bricks.resize(w);
    slid += kBrickSpeed * kStep;
    while (slid >= kPitch) {
      slid -= kPitch;
      // The leftover slide keeps the spacing exact. After 30 steps of 0.12 the first row has moved
      // 3.6, so slid is 0.05 and the new row starts at -79.95, 3.55 behind it. Rows are added
      // after the slide above, so they are not moved twice in this step.
      SpawnRow(-80.0f + slid);
    }
    // Bullets: out of the field or too old, back to the pool.
    w = 0;
    for (Live& b : bullets) {
      b.age += kStep;
      const glm::vec3 p = b.body->transform().position();
      // The age limit also retires bullets that keep bouncing inside the field; without it they
      // could drain the pool.
      if (std::abs(p.x) > 16.0f || p.z > 10.0f || p.z < -90.0f || b.age > 4.0f) {
        b.body->gameObject().SetActive(false);
        bulletPool.push_back(&b.body->gameObject());
      } else {
        bullets[w++] = b;
      }
    }
    bullets.resize(w);
    for (int t = 0; t < 5; ++t) {
      // The small tolerance stops rounding in the summed times from pushing a due shot into the
      // next step. The first step fires at 0, 0.01 and 0.02, later ones twice.
      while (nextShot[t] <= now + 1e-9) {
        Fire({-8.0f + 4.0f * static_cast<float>(t), 0.0f, 5.0f}, static_cast<float>(now - nextShot[t]));
        nextShot[t] += kFireInterval;
      }
    }
  }
};

void BM_LaneWorkload(benchmark::State& state) {
  for (auto _ : state) {
    WorldOptions options;
    options.randomSeed = false;
    options.seed = 7;
    World world(options);
    Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    auto& lane = world.CreateGameObject("Lane").AddComponent<Lane>();
    lane.Build(world);
    auto& physics = world.GetOrAddSystem<PhysicsSystem>();

    std::vector<double> ms;
    ms.reserve(kSteps);
    double liveBullets = 0, liveBricks = 0;
    // Taken after Build, so contacts begun during its set-up step are left out.
    const uint64_t contactsBefore = physics.stats().collisionsBegun;
    bench::allocations = 0;
    bench::bulletAllocations = 0;
    bench::counting = true;
    for (int i = 0; i < kSteps; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Frame(kStep);
      const auto t1 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      liveBullets += static_cast<double>(lane.bullets.size());
      liveBricks += static_cast<double>(lane.bricks.size());
    }
    bench::counting = false;
    const long long allocs = bench::allocations;

    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double m : ms) sum += m;
    state.counters["ms_step_mean"] = sum / kSteps;
    state.counters["ms_step_p50"] = sorted[kSteps / 2];
    // Index 2970 of the 3000 sorted times.
    state.counters["ms_step_p99"] = sorted[kSteps * 99 / 100];
    state.counters["live_bullets"] = liveBullets / kSteps;
    state.counters["live_bricks"] = liveBricks / kSteps;
    state.counters["bricks_destroyed"] = static_cast<double>(lane.destroyed);
    state.counters["contacts"] = static_cast<double>(physics.stats().collisionsBegun - contactsBefore);
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / kSteps;
    // A subset of allocs_per_step: BulletAlloc adds to both counters.
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bench::bulletAllocations) / kSteps;
  }
}
BENCHMARK(BM_LaneWorkload)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
