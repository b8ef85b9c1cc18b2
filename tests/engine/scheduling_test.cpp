// Delayed calls, routines and the fixed step.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {
// Gives the tests an owner for delayed calls and routines, with no behaviour of its own to disturb
// the counts.
class Plain : public Behaviour {};

// Placed as a local in a routine, it reports when the routine's frame is destroyed. The bool it
// points to must outlive it.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

class Counter : public Behaviour {
 public:
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};
}  // namespace

TEST(Scheduling, RepeatingCallsStopWithTimeScaleZeroButRealtimeRoutinesDoNot) {
  harness::TestWorld world;
  auto& b = world->CreateGameObject("O").AddComponent<Plain>();
  int ticks = 0, realTicks = 0;
  b.InvokeRepeating("tick", [&] { ++ticks; }, 0.0f, 0.1f);
  // The counter is passed as a parameter, not captured. A coroutine keeps its parameters in its
  // frame, while captures stay in the lambda object, which here is a temporary gone before the
  // first resume.
  b.StartCoroutine([](int& n) -> Routine {
    while (true) {
      co_await WaitRealtime(0.25f);
      ++n;
    }
  }(realTicks));
  // Stopping at 0.95 keeps clear of the moment at 1.0 when both the next tick and the next
  // realtime resume are due.
  world.RunFor(0.95);
  EXPECT_EQ(ticks, 10);     // at 0, 0.1, ..., 0.9
  EXPECT_EQ(realTicks, 3);  // at 0.25, 0.5, 0.75

  Time::SetTimeScale(0.0f);
  int ticksBefore = ticks, realBefore = realTicks;
  // RunFor counts real time, so this covers 0.95 to 1.95 and the routine resumes at 1.0, 1.25, 1.5
  // and 1.75.
  world.RunFor(1.0);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(realTicks - realBefore, 4);
  Time::SetTimeScale(1.0f);
  world.RunFor(0.5);
  // Half a second holds about five ticks; asking for four leaves room for where the frames fall.
  EXPECT_GE(ticks - ticksBefore, 4);
}

TEST(Scheduling, InvokeRunsOnceAndCanBeCancelled) {
  harness::TestWorld world;
  auto& b = world->CreateGameObject("O").AddComponent<Plain>();
  int once = 0, cancelled = 0;
  b.Invoke("once", [&] { ++once; }, 0.3f);
  // Same delay as "once", so the cancel has to pick its call by name and leave the other pending.
  b.Invoke("never", [&] { ++cancelled; }, 0.3f);
  EXPECT_TRUE(b.IsInvoking("never"));
  b.CancelInvoke("never");
  EXPECT_FALSE(b.IsInvoking("never"));
  world.RunFor(0.25);
  EXPECT_EQ(once, 0);
  world.RunFor(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(b.IsInvoking("once"));
}

TEST(Scheduling, GameTimeWaitsFollowTheTimeScale) {
  harness::TestWorld world;
  auto& b = world->CreateGameObject("O").AddComponent<Plain>();
  double resumedAt = -1;
  b.StartCoroutine([](double& at) -> Routine {
    co_await Wait(1.0f);
    at = Time::realtimeSinceStartup();
  }(resumedAt));
  Time::SetTimeScale(0.5f);
  // At half speed, 1.5 real seconds are only 0.75 of game time. The next 0.6 bring it to 1.05, so
  // the one-second wait ends near 2.0 real seconds.
  world.RunFor(1.5);
  EXPECT_LT(resumedAt, 0);
  world.RunFor(0.6);
  EXPECT_NEAR(resumedAt, 2.0, 0.02);
}

TEST(Scheduling, RoutineEndsWithItsOwner) {
  harness::TestWorld world;
  GameObject& o = world->CreateGameObject("O");
  auto& b = o.AddComponent<Plain>();
  bool destroyed = false;
  int steps = 0;
  b.StartCoroutine([](bool* d, int& n) -> Routine {
    Flag f{d};
    while (true) {
      ++n;
      co_await NextFrame();
    }
  }(&destroyed, steps));
  EXPECT_EQ(steps, 1);  // the first part runs at once
  world.Step(3);
  // One pass when started plus one for each of the three frames.
  EXPECT_EQ(steps, 4);
  Destroy(&o);
  world.Step();
  EXPECT_TRUE(destroyed);  // its frame, with the locals, is gone
  EXPECT_EQ(world->routineCount(), 0u);
}

TEST(Scheduling, DeactivatingStopsRoutinesDisablingDoesNot) {
  harness::TestWorld world;
  GameObject& o = world->CreateGameObject("O");
  auto& b = o.AddComponent<Plain>();
  int steps = 0;
  // Waits before it counts, so steps holds only resumed frames and starting the routine adds
  // nothing.
  auto loop = [](int& n) -> Routine {
    while (true) {
      co_await NextFrame();
      ++n;
    }
  };
  b.StartCoroutine(loop(steps));
  b.SetEnabled(false);
  world.Step(2);
  EXPECT_EQ(steps, 2);
  o.SetActive(false);
  world.Step(2);
  EXPECT_EQ(steps, 2);
  o.SetActive(true);
  world.Step(2);
  EXPECT_EQ(steps, 2);  // stopped for good, not paused
  // And a routine cannot start on an inactive object.
  o.SetActive(false);
  EXPECT_FALSE(b.StartCoroutine(loop(steps)));
}

TEST(Scheduling, NestedRoutinesAndStop) {
  harness::TestWorld world;
  auto& b = world->CreateGameObject("O").AddComponent<Plain>();
  std::vector<int> order;
  auto child = [](std::vector<int>& out) -> Routine {
    out.push_back(1);
    co_await Wait(0.1f);
    out.push_back(2);
  };
  auto parent = [child](std::vector<int>& out) -> Routine {
    // The parent goes on only when the child has ended, which puts 3 after 2. It then waits until
    // about 10.1 seconds, so the stop at 0.5 falls inside that wait and the 11 seconds after it
    // would have shown a 4.
    co_await child(out);
    out.push_back(3);
    co_await Wait(10.0f);
    out.push_back(4);
  };
  Coroutine h = b.StartCoroutine(parent(order));
  world.RunFor(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  b.StopCoroutine(h);
  world.RunFor(11);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduling, FixedStepsForFrameSequences) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    float timeScale;
    int steps;
  };
  // The counts follow from a fixed step of 0.02 s. Four frames of 0.015 s make 0.06 s, which is
  // three steps although no single frame is long enough for one. The stall of 2 s would be 100
  // steps but is held to 16.
  std::vector<Case> cases = {
      {"sixty frames of 1/60 s", std::vector<float>(60, 1.0f / 60.0f), 1.0f, 50},
      {"exact steps", {0.02f, 0.02f, 0.02f}, 1.0f, 3},
      {"remainders carry over", {0.015f, 0.015f, 0.015f, 0.015f}, 1.0f, 3},
      {"a long stall is capped", {2.0f}, 1.0f, 16},
      {"half speed", std::vector<float>(10, 0.02f), 0.5f, 5},
      {"stopped", std::vector<float>(10, 0.1f), 0.0f, 0},
  };
  for (const auto& c : cases) {
    harness::TestWorld world;
    auto& counter = world->CreateGameObject("O").AddComponent<Counter>();
    Time::SetTimeScale(c.timeScale);
    // Calls Frame directly because each case sets its own frame lengths.
    for (float dt : c.frames) world->Frame(dt);
    EXPECT_EQ(counter.fixedSteps, c.steps) << c.name;
  }
}

TEST(Scheduling, SeededRandomRepeats) {
  // Each call builds its own world from the seed, so the second draw(7) starts afresh instead of
  // continuing the first.
  auto draw = [](uint64_t seed) {
    harness::TestWorld world(seed);
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(Random::RangeInt(0, 100));
    v.push_back(static_cast<int>(Random::RangeFloat(0.0f, 1000.0f)));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  harness::TestWorld world;
  for (int i = 0; i < 1000; ++i) {
    int r = Random::RangeInt(3, 6);
    // The upper bound of RangeInt is left out of its results, while the float check accepts both
    // ends.
    ASSERT_TRUE(r >= 3 && r < 6);
    float f = Random::RangeFloat(-1.0f, 1.0f);
    ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::RangeInt(5, 5), 5);
}
