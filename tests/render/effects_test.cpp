// Particles and trails live on game time; a particle effect can be run by hand on real time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Effects.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// Steps worlds through known spans of time and counts live particles and trail points. Particle
// counts follow from burst times, emission rate and lifetime; trail counts follow from movement
// and the trail's time. The middle test sets the time scale to 0 and then moves the effect with
// Simulate, which takes it off game time for good.
TEST(Particles, BurstsLiveTheirLifetimeAndLoopsBurstAgain) {
  harness::TestWorld w;
  GameObject& o = w->CreateGameObject("fx");
  auto& ps = o.AddComponent<ParticleSystem>();
  // Pairs of start time and count. With a lifetime of 0.4 s the 12 are gone at 0.4 s, and the 5
  // live from 0.5 s to 0.9 s.
  ps.bursts = {{0.0f, 12}, {0.5f, 5}};
  ps.startLifetime = 0.4f;
  ps.duration = 1.0f;
  w.Step();
  EXPECT_EQ(ps.particleCount(), 12);
  w.RunFor(0.5);
  EXPECT_EQ(ps.particleCount(), 5) << "the first burst died, the second one is young";
  w.RunFor(1.0);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying()) << "a one-shot ends with its last particle";
  ps.looping = true;
  ps.Play();
  // The second cycle starts at 1.0 s with 12 new particles; the 5 from 0.5 s died at 0.9 s.
  w.RunFor(1.1);
  EXPECT_EQ(ps.particleCount(), 12) << "the next cycle's first burst";
}

TEST(Particles, GameTimeStopsThemAndSimulateRunsThemByHand) {
  harness::TestWorld w;
  auto& ps = w->CreateGameObject("fx").AddComponent<ParticleSystem>();
  ps.emissionRate = 100.0f;
  ps.startLifetime = 10.0f;
  ps.looping = true;
  w.RunFor(0.5);
  int before = ps.particleCount();
  // 100 per second for 0.5 s gives 50, and with a lifetime of 10 s none has died. The tolerance
  // allows for whole frames.
  EXPECT_NEAR(before, 50, 3);
  Time::SetTimeScale(0.0f);
  w.RunFor(0.5);
  EXPECT_EQ(ps.particleCount(), before);
  ps.Simulate(0.5f);
  EXPECT_NEAR(ps.particleCount(), before + 50, 3);
  // Game time has to run again here, or the last check would pass merely because time stood still.
  Time::SetTimeScale(1.0f);
  int simulated = ps.particleCount();
  w.RunFor(0.5);
  EXPECT_EQ(ps.particleCount(), simulated) << "after Simulate only Simulate moves it";
}

TEST(Trail, PointsFollowTheObjectAndFade) {
  harness::TestWorld w;
  GameObject& o = w->CreateGameObject("bullet");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.2f;
  trail.minVertexDistance = 0.05f;
  // Each step moves 0.1, more than the minimum vertex distance of 0.05, so no frame is left
  // without a point.
  for (int i = 0; i < 30; ++i) {
    o.transform().SetPosition({i * 0.1f, 0, 0});
    w.Step();
  }
  // About 0.2 s of points at 60 frames per second.
  EXPECT_NEAR(trail.positionCount(), 12, 1);
  w.RunFor(0.1);  // standing still adds nothing; old points expire
  // Half of the 0.2 s has passed, so about 6 of the 12 points are left.
  EXPECT_LT(trail.positionCount(), 8);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
