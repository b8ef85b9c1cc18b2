// A suspended world: only the systems that run while suspended take part, the game's clocks stand
// still, and everything picks up where it stopped.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// Runs a world for one second, suspends it for thirty and resumes it, comparing counters and
// clocks from before the pause with those after. A behaviour counts its own updates, repeated
// calls and coroutine wake-ups, while two systems that differ only in their answer to
// RunsWhileSuspended count the frame hooks they get. The snapshots must be taken before
// SetSuspended(true), as every later check is a difference from them.
struct Counts {
  int updates = 0, lateUpdates = 0, fixedSteps = 0, ticks = 0, realTicks = 0;
};

class Busy : public Behaviour, public Counts {
 public:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void FixedUpdate() override { ++fixedSteps; }
};

struct Hooks {
  int inputs = 0, tweens = 0, renders = 0, ends = 0, fixed = 0;
};

// Two types, as a world holds one system of each type.
template <bool Runs>
class CountingSystem final : public EngineSystem, public Hooks {
 public:
  void OnInput() override { ++inputs; }
  void OnFixedStep(float) override { ++fixed; }
  void OnTweens() override { ++tweens; }
  void OnRender() override { ++renders; }
  void OnFrameEnd() override { ++ends; }
  bool RunsWhileSuspended() const override { return Runs; }
};
using Platform = CountingSystem<true>;
using GameSide = CountingSystem<false>;

}  // namespace

TEST(Suspend, OnlyTheSystemsMarkedToRunTakePartAndTheGameClocksStandStill) {
  harness::TestWorld world;
  auto& platform = world->AddSystem<Platform>();
  auto& game = world->AddSystem<GameSide>();
  auto& b = world->CreateGameObject("O").AddComponent<Busy>();
  b.InvokeRepeating("tick", [&b] { ++b.ticks; }, 0.0f, 0.1f);
  // The counter comes in as a parameter, not a capture: the lambda object is a temporary that is
  // gone after this statement, while a coroutine keeps its parameters in its own frame.
  b.StartCoroutine([](int& n) -> Routine {
    while (true) {
      co_await WaitRealtime(0.25f);
      ++n;
    }
  }(b.realTicks));
  world.RunFor(1.0);

  const TimeState before = world->time();
  // Copies just the Counts part of the behaviour, so the snapshot stays put while b goes on
  // counting.
  const Counts seen = b;
  const int gameRenders = game.renders, platformRenders = platform.renders;
  world->SetSuspended(true);
  world.RunFor(30.0);
  const TimeState& t = world->time();
  EXPECT_EQ(t.time, before.time);
  EXPECT_EQ(t.unscaledTime, before.unscaledTime);
  EXPECT_EQ(t.fixedTime, before.fixedTime);
  EXPECT_EQ(t.frameCount, before.frameCount);
  EXPECT_NEAR(t.runTime - before.runTime, 30.0, 1e-3);
  // 30 s at 60 frames a second make 1800 frames; one either way allows for rounding in the summed
  // time.
  EXPECT_NEAR(t.runFrameCount - before.runFrameCount, 1800, 1);
  EXPECT_EQ(t.deltaTime, 0.0f);
  EXPECT_EQ(t.unscaledDeltaTime, 0.0f);
  EXPECT_EQ(b.updates, seen.updates);
  EXPECT_EQ(b.lateUpdates, seen.lateUpdates);
  EXPECT_EQ(b.fixedSteps, seen.fixedSteps);
  EXPECT_EQ(b.ticks, seen.ticks);
  EXPECT_EQ(b.realTicks, seen.realTicks);
  EXPECT_EQ(game.renders, gameRenders);
  EXPECT_EQ(platform.renders - platformRenders, t.runFrameCount - before.runFrameCount);
  EXPECT_EQ(platform.inputs, platform.renders);
  EXPECT_EQ(platform.tweens, platform.renders);
  EXPECT_EQ(platform.ends, platform.renders);

  // Back again: a frame's worth of time, not half a minute, and no burst of steps or calls.
  world->SetSuspended(false);
  world.Step();
  EXPECT_NEAR(world->time().time - before.time, 1.0 / 60.0, 1e-6);
  EXPECT_LE(b.fixedSteps - seen.fixedSteps, 1);
  EXPECT_LE(b.ticks - seen.ticks, 1);
  EXPECT_EQ(b.updates, seen.updates + 1);
  EXPECT_EQ(game.renders, gameRenders + 1);
  world.RunFor(1.0);
  // One second holds ten calls 0.1 s apart and, below, four waits of 0.25 s.
  EXPECT_NEAR(b.ticks - seen.ticks, 10, 1);
  EXPECT_NEAR(b.realTicks - seen.realTicks, 4, 1);
}
