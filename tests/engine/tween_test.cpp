// Tweens driven by the real frame loop of a headless world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// A tween target whose setter counts its calls, so a test can tell that the tween really ran
// before its target was destroyed.
class Gauge : public Behaviour {
 public:
  float value = 0.0f;
  int writes = 0;
};

// For a turn about z alone, q.z and q.w are the sine and cosine of half the angle, so doubling the
// arctangent gives the angle, within -360 to 360. The loops bring it into the range above -180 up
// to 180: a turn of 270 comes out as -90.
float ZAngle(const Transform& t) {
  // Signed angle about z of a rotation that only turns about z.
  const glm::quat q = t.localRotation();
  float a = glm::degrees(2.0f * std::atan2(q.z, q.w));
  while (a > 180.0f) a -= 360.0f;
  while (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace

TEST(Tween, EasingCurvesMatchTheTextbook) {
  struct Case {
    const char* name;
    // InOutQuad is checked in both halves: 2 * 0.25² = 0.125 and 1 - 2 * 0.25² = 0.875. The Back
    // curves leave the range 0 to 1, with InBack at about -0.088 and OutBack at about 1.088 half
    // way, so results mustn't be clamped.
    float t, expected;
  } cases[] = {
      {"Linear", 0.3f, 0.3f},
      {"InQuad", 0.5f, 0.25f},
      {"OutQuad", 0.5f, 0.75f},
      {"InOutQuad", 0.25f, 0.125f},
      {"InOutQuad", 0.75f, 0.875f},
      {"OutCubic", 0.5f, 0.875f},
      {"OutQuart", 0.5f, 0.9375f},
      {"InCirc", 0.5f, 1.0f - std::sqrt(0.75f)},
      {"OutCirc", 0.5f, std::sqrt(0.75f)},
      {"InOutSine", 0.25f, 0.5f * (1.0f - std::cos(3.14159265f / 4.0f))},
      {"InBack", 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {"OutBack", 0.5f, 1.0f + 2.70158f * -0.125f + 1.70158f * 0.25f},
  };
  for (const Case& c : cases) {
    auto ease = EaseFromName(c.name);
    // An ASSERT, because the next lines dereference the optional.
    ASSERT_TRUE(ease) << c.name;
    EXPECT_EQ(EaseName(*ease), c.name);
    EXPECT_NEAR(EaseValue(*ease, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
  }
  EXPECT_FALSE(EaseFromName("OutWobble"));

  // Flashes reach the end early, fall back and settle on it.
  float peak = 0.0f, dipAfterPeak = 1.0f;
  for (float t = 0.0f; t < 1.0f; t += 0.01f) {
    const float v = EaseValue(Ease::OutFlash, t);
    // Compared before the peak is updated, so only samples after the curve has first passed 0.99
    // count as a dip. Otherwise the low values of the first rise would satisfy the check.
    if (peak > 0.99f) dipAfterPeak = std::min(dipAfterPeak, v);
    peak = std::max(peak, v);
  }
  EXPECT_GT(peak, 0.99f);
  EXPECT_LT(dipAfterPeak, 0.9f);
}

TEST(Tween, SequenceOfTwoMovesCompletesOnTimeAndCallsBackOnce) {
  harness::TestWorld world;
  Transform& t = world->CreateGameObject("Box").transform();
  int completions = 0, callbacks = 0;
  double completedAt = -1;
  // The second move starts where the first ended, at x = 1, so only y changes in it. Its easing is
  // given by name, which covers the other form of SetEase.
  Tweens::CreateSequence()
      .Append(Tweens::Move(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .Append(Tweens::Move(t, {1, 2, 0}, 0.2f).SetEase("Linear"))
      .AppendCallback([&] { ++callbacks; })
      .OnComplete([&] {
        ++completions;
        completedAt = world->time().time;
      });
  // Half of the first 0.2 s move, which is linear, so x is 0.5.
  world.RunFor(0.1);
  EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
  world.RunFor(0.2);  // 0.3 s: second move half way
  EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);
  // Runs on to 0.8 s, twice the length of the sequence, so a second completion or callback would
  // show up in the counters.
  world.RunFor(0.5);
  EXPECT_NEAR(completedAt, 0.4, 1.0 / 120);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(t.position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsStopped) {
  harness::TestWorld world;
  Transform& real = world->CreateGameObject("Real").transform();
  Transform& game = world->CreateGameObject("Game").transform();
  bool realDone = false;
  Tweens::Scale(real, 2.0f, 0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
  Tweens::Scale(game, 2.0f, 0.5f);
  Time::SetTimeScale(0.0f);
  world.RunFor(0.6);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real.localScale(), glm::vec3(2.0f));
  // Exact equality: with a time scale of 0 the ordinary tween mustn't advance at all. After the
  // scale is back at 1 it needs its full 0.5 s, which the 0.6 s below cover.
  EXPECT_EQ(game.localScale(), glm::vec3(1.0f));
  Time::SetTimeScale(1.0f);
  world.RunFor(0.6);
  EXPECT_EQ(game.localScale(), glm::vec3(2.0f));
}

TEST(Tween, KilledOrOrphanedTweensStopWithoutTouchingTheirTarget) {
  harness::TestWorld world;
  Transform& a = world->CreateGameObject("A").transform();
  Transform& b = world->CreateGameObject("B").transform();
  bool completed = false;
  Tweens::LocalMoveX(a, 10.0f, 1.0f).OnComplete([&] { completed = true; });
  Tweens::LocalMoveY(b, 10.0f, 1.0f).SetId("fall");
  world.RunFor(0.25);
  // Remembered a quarter of the way through. The comparisons after the kill are exact, so even one
  // further write would fail them.
  const float ax = a.localPosition().x, by = b.localPosition().y;
  EXPECT_GT(ax, 0.0f);
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_EQ(Tweens::Kill("fall"), 1);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  world.RunFor(1.0);
  EXPECT_EQ(a.localPosition().x, ax);
  EXPECT_EQ(b.localPosition().y, by);
  EXPECT_FALSE(completed);

  // Kill with completion jumps to the end and runs the completion.
  Tweens::LocalMoveX(a, -3.0f, 1.0f).OnComplete([&] { completed = true; });
  EXPECT_EQ(Tweens::Kill(a, true), 1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(a.localPosition().x, -3.0f);

  // A target destroyed mid-tween is never written again (ASan would see the dead component).
  auto& gauge = world->CreateGameObject("Gauge").AddComponent<Gauge>();
  // The gauge passed as first argument ties the tween to that component. The getter and setter
  // hold a reference to it, so they mustn't be called once it's destroyed.
  bool orphanDone = false;
  Tweens::To<float>(
      gauge, [&gauge] { return gauge.value; },
      [&gauge](float v) {
        gauge.value = v;
        ++gauge.writes;
      },
      1.0f, 1.0f)
      .OnComplete([&] { orphanDone = true; });
  world.RunFor(0.2);
  EXPECT_GT(gauge.writes, 0);
  world->Destroy(gauge.gameObject());
  // Longer than the 0.8 s the tween had left, so its completion would have come due by now. An
  // orphaned tween ends without it.
  world.RunFor(1.5);
  EXPECT_FALSE(orphanDone);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, LoopingSequenceRestartsFromItsFirstStep) {
  // A jump then a slide, forever: every loop starts again from the jump.
  harness::TestWorld world;
  Transform& t = world->CreateGameObject("Marker").transform();
  int loops = 0;
  // The first step lasts no time and puts y at 5; the second slides to -5 in one second. A loop
  // therefore takes 1 s, and a restart that skipped the jump would slide from -5 instead.
  auto seq = Tweens::CreateSequence()
                 .Append(Tweens::LocalMoveY(t, 5.0f, 0.0f))
                 .Append(Tweens::LocalMoveY(t, -5.0f, 1.0f).SetEase(Ease::Linear))
                 .SetLoops(-1)
                 .SetUpdate(true)
                 .OnStepComplete([&] { ++loops; });
  world.RunFor(0.5);
  EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-3f);
  // Three quarters of the slide from 5 to -5 gives 5 - 7.5 = -2.5. The slide covers 10 units a
  // second, so the tolerance of 0.2 allows for 0.02 s.
  world.RunFor(1.25);  // 1.75 s: three quarters into the second loop
  EXPECT_EQ(loops, 1);
  EXPECT_NEAR(t.localPosition().y, -2.5f, 0.2f);
  world.RunFor(0.3);  // 2.05 s: just after the third restart
  EXPECT_EQ(loops, 2);
  EXPECT_NEAR(t.localPosition().y, 4.5f, 0.2f);
  EXPECT_TRUE(seq.IsActive());
  seq.Kill();
  world.Step();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, SequenceTimelineHonoursJoinInsertIntervalDelayAndYoyo) {
  harness::TestWorld world;
  Transform& a = world->CreateGameObject("A").transform();
  Transform& b = world->CreateGameObject("B").transform();
  double callbackAt = -1;
  auto seq = Tweens::CreateSequence();
  // The two moves share 0 to 0.2 s and the inserted scale runs from 0.1 to 0.5 s. The interval is
  // appended after the latest end, not after the last appended move, so it fills 0.5 to 0.6 s and
  // the callback comes at 0.6 s.
  seq.Append(Tweens::LocalMoveX(a, 1.0f, 0.2f))
      .Join(Tweens::LocalMoveY(b, 1.0f, 0.2f))
      .Insert(0.1f, Tweens::ScaleX(a, 3.0f, 0.4f).SetEase(Ease::Linear))
      .AppendInterval(0.1f)
      .AppendCallback([&] { callbackAt = world->time().time; });
  EXPECT_NEAR(seq.Duration(), 0.6f, 1e-6f);  // the inserted scale ends last, then the interval
  world.RunFor(0.2);
  EXPECT_NEAR(b.localPosition().y, 1.0f, 1e-5f);
  // The scale has run for 0.1 of its 0.4 s, a quarter of the way from 1 to 3, which is 1.5.
  EXPECT_NEAR(a.localScale().x, 1.5f, 0.1f);
  world.RunFor(0.5);
  EXPECT_NEAR(callbackAt, 0.6, 1.0 / 60);
  EXPECT_EQ(a.localScale().x, 3.0f);

  // Delay, relative end and a yoyo that comes home.
  Transform& c = world->CreateGameObject("C").transform();
  c.SetLocalPosition({0, 0, 2});
  bool done = false;
  // Relative to the start at 2, the end is 2 + 4 = 6. The delay counts once, before the first
  // loop: still until 0.5 s, out until 1.0 s and back by 1.5 s.
  Tweens::LocalMoveZ(c, 4.0f, 0.5f).SetRelative().SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear)
      .OnComplete([&] { done = true; });
  world.RunFor(0.45);
  EXPECT_EQ(c.localPosition().z, 2.0f);
  world.RunFor(0.55);  // 1.0 s: the far end
  EXPECT_NEAR(c.localPosition().z, 6.0f, 0.1f);
  world.RunFor(0.55);
  EXPECT_TRUE(done);
  EXPECT_EQ(c.localPosition().z, 2.0f);
}

TEST(Tween, RotationsTurnTheWayTheirModeSays) {
  struct Case {
    const char* what;
    RotateMode mode;
    float startZ, valueZ;
    // Fast treats 350 as -10 and is at -5 half way. FastBeyond360 really passes 135 on its way to
    // 270, which reads as -90. The add modes count from 30: 30 + 150 = 180 and then 330, read as
    // -30; or 30 - 45 = -15 and then -60.
    float halfWay;  // signed z angle at half time
    float end;
  } cases[] = {
      {"fast takes the short way", RotateMode::Fast, 0.0f, 350.0f, -5.0f, -10.0f},
      {"beyond 360 runs the angles", RotateMode::FastBeyond360, 0.0f, 270.0f, 135.0f, -90.0f},
      {"local add turns by the amount", RotateMode::LocalAxisAdd, 30.0f, 300.0f, 180.0f, -30.0f},
      {"world add turns by the amount", RotateMode::WorldAxisAdd, 30.0f, -90.0f, -15.0f, -60.0f},
  };
  for (const Case& c : cases) {
    harness::TestWorld world;
    Transform& t = world->CreateGameObject("Wheel").transform();
    t.SetLocalEulerAngles({0, 0, c.startZ});
    Tweens::LocalRotate(t, {0, 0, c.valueZ}, 1.0f, c.mode).SetEase(Ease::Linear);
    world.RunFor(0.5);
    EXPECT_NEAR(ZAngle(t), c.halfWay, 0.5f) << c.what;
    world.RunFor(0.6);
    EXPECT_NEAR(ZAngle(t), c.end, 0.01f) << c.what;
  }
}

TEST(Tween, RotationShakeStaysWithinItsStrengthAndSettlesBack) {
  harness::TestWorld world;
  Transform& t = world->CreateGameObject("Icon").transform();
  t.SetLocalEulerAngles({0, 0, 10});
  Tweens::ShakeRotation(t, 1.6f, {0, 0, 14}, 10, 90).SetEase(Ease::Linear);
  float widest = 0.0f;
  int signChanges = 0;
  float last = 0.0f;
  // The frames have to reach past the 1.6 s of the shake, since the last check expects the icon to
  // be at rest.
  for (int i = 0; i < 100; ++i) {
    world.Step();
    const float off = ZAngle(t) - 10.0f;
    widest = std::max(widest, std::abs(off));
    if (off * last < 0) ++signChanges;
    // Offsets of half a degree or less don't replace the remembered side, so tiny movements around
    // the middle aren't counted as swings. At first `last` is 0, which keeps the first swing from
    // counting as a change.
    if (std::abs(off) > 0.5f) last = off;
    const glm::vec3 e = t.localEulerAngles();
    // An angle just below zero may read as 359.99, so the distance to the nearer of 0 and 360 is
    // used.
    EXPECT_NEAR(std::min(e.x, 360 - e.x) + std::min(e.y, 360 - e.y), 0.0f, 1e-3f);  // only about z
  }
  EXPECT_GT(widest, 5.0f);
  EXPECT_LE(widest, 14.01f);
  EXPECT_GE(signChanges, 6);
  EXPECT_NEAR(ZAngle(t), 10.0f, 1e-3f);
}

TEST(Tween, FinishedAndKilledTweensHandTheirNodesToTheNextOnes) {
  harness::TestWorld world;
  Transform& t = world->CreateGameObject("Box").transform();
  // One round makes tweens of several kinds. Most run out, while "cut" is killed after a single
  // frame, so both ways of giving a node back are covered.
  auto round = [&] {
    Tweens::Move(t, {1, 0, 0}, 0.1f);
    Tweens::LocalRotate(t, {0, 0, 90}, 0.1f);
    Tweens::PunchRotation(t, {0, 0, 10}, 0.1f);
    Tweens::DelayedCall(0.05f, [] {});
    Tweens::CreateSequence().Append(Tweens::ScaleX(t, 2.0f, 0.1f)).AppendCallback([] {});
    Tweens::MoveY(t, 5.0f, 1.0f).SetId("cut");
    world.Step();
    Tweens::Kill("cut");
    world.RunFor(0.2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  };
  round();
  // Read after the first round, which made the nodes it needed. Five more rounds mustn't raise the
  // count; growth would mean that nodes aren't returned.
  const size_t made = world->GetSystem<TweenSystem>()->nodeCount();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(world->GetSystem<TweenSystem>()->nodeCount(), made);
}

TEST(Tween, AnOldHandleNeverReachesTheNodesNextOwner) {
  harness::TestWorld world;
  Transform& a = world->CreateGameObject("A").transform();
  Transform& b = world->CreateGameObject("B").transform();
  int oldDone = 0, newDone = 0;
  // Both handles are kept beyond the end of their tweens, so that they're stale when the nodes
  // change owner.
  Tween old = Tweens::LocalMoveX(a, 1.0f, 0.1f).OnComplete([&] { ++oldDone; });
  Sequence oldSeq = Tweens::CreateSequence().AppendInterval(0.1f);
  world.RunFor(0.2);
  ASSERT_EQ(oldDone, 1);
  const size_t made = world->GetSystem<TweenSystem>()->nodeCount();

  // Same kinds again: they take the finished nodes.
  Tween fresh = Tweens::LocalMoveX(b, 1.0f, 0.5f).OnComplete([&] { ++newDone; });
  Sequence freshSeq = Tweens::CreateSequence().AppendInterval(0.5f);
  // An unchanged count proves that the new tweens sit in the old nodes. Without that the rest of
  // the test would show nothing.
  ASSERT_EQ(world->GetSystem<TweenSystem>()->nodeCount(), made);

  EXPECT_FALSE(old.IsActive());
  // Any of these calls reaching the new owner would be noticed: a delay of 5 s would keep it from
  // finishing within 0.6 s, and Kill(true) would complete it early and raise newDone. A stale
  // callback would add 100 to oldDone.
  old.SetDelay(5.0f).SetLoops(3).OnComplete([&] { oldDone += 100; });
  old.Kill(true);
  oldSeq.AppendCallback([&] { oldDone += 100; }).Kill();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(freshSeq.IsActive());
  EXPECT_EQ(newDone, 0);

  world.RunFor(0.6);
  EXPECT_EQ(newDone, 1);
  EXPECT_EQ(oldDone, 1);  // the first use's completion ran once, the stale calls never
  EXPECT_NEAR(b.localPosition().x, 1.0f, 1e-5f);
  EXPECT_FALSE(freshSeq.IsActive());
}
