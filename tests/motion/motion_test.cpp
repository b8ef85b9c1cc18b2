// The decoration behaviours, built from file nodes and driven by the headless frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "harness/TestWorld.h"
#include "motion/AutoScale.h"
#include "motion/CameraAdjust.h"
#include "motion/RealParticleSystem.h"
#include "motion/TargetAttr.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds single components from JSON nodes in a fresh world, advances its clock by frames, and
// compares the resulting transforms, field of view, particle counts or log lines with worked-out
// values. Build turns node text into a live object, and Step or RunFor then lets its components
// start and move. AngleAbout and AngleGap make rotations comparable across the wrap at 360
// degrees, and Differs does the same job for whole matrices. Setting the time scale to 0 separates
// motions that follow real time from those that follow game time. Many checks depend on how much
// time has already run, so the order of the steps within a test matters.
struct MotionWorld : harness::TestWorld {
  // Registration has to precede Build, because the nodes name the game's components by type
  // string.
  MotionWorld() { RegisterGameTypes(); }
  GameObject& Build(const char* node) {
    GameObject* o = Instantiate(**this, json::parse(node));
    EXPECT_NE(o, nullptr) << node;
    return *o;
  }
};

// Signed angle in degrees about one local axis of a rotation that turns about that axis only.
float AngleAbout(const Transform& t, int axis) {
  // A turn by a about one axis has sin(a/2) in that axis's component and cos(a/2) in w, so twice
  // the atan2 gives the angle back. For 120 degrees about Z, z is 0.866 and w is 0.5, which gives
  // 2 × 60. The negated quaternion is the same rotation but yields -240, and the loops below bring
  // that to 120 too, so the result lies in (-180, 180].
  const glm::quat q = t.localRotation();
  const float v[3] = {q.x, q.y, q.z};
  float a = glm::degrees(2.0f * std::atan2(v[axis], q.w));
  while (a > 180.0f) a -= 360.0f;
  while (a <= -180.0f) a += 360.0f;
  return a;
}

// Compares column by column and reports a change once one element differs by more than 0.001, so
// rounding noise does not count as motion.
bool Differs(const glm::mat4& a, const glm::mat4& b) {
  for (int i = 0; i < 4; ++i) {
    if (glm::any(glm::greaterThan(glm::abs(a[i] - b[i]), glm::vec4(1e-3f)))) return true;
  }
  return false;
}

// Takes the shorter way round the circle: 350 and 10 differ by 340, and the smaller of 340 and 20
// is 20. The result lies between 0 and 180 whichever turn the inputs are on.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// The delimiter j is needed because the child names contain a closing parenthesis followed by a
// quote, which would end a plain raw string in the middle of the JSON.
const char* kMarker = R"j({"name": "Target", "components": [{"type": "TargetAttr"}], "children": [
    {"name": "Cube (0)", "position": [0, 0, 0.1], "scale": 1.5},
    {"name": "Cube (1)", "position": [0, 0, 0.3], "scale": 1}]})j";

}  // namespace

// The expected angle is elapsed time over time360, times 360: with 0.5 s a turn, 2/3 s is one and
// a third turns, seen as 120 degrees. For the eased spinner OutQuad gives 1 - (1 - t)², so a
// quarter of the way in time is 0.4375 of the 720 degrees.
TEST(Motion, SpinnersTurnAboutTheirAxisOnRealTimeAndRepeat) {
  struct Case {
    const char* node;
    int axis;
    // Angles (degrees) expected at these real times (whole frames).
    std::vector<std::pair<double, float>> at;
  } cases[] = {
      {R"({"name": "s", "components": [{"type": "AutoRoate", "time360": 0.5, "n": "Z"}]})",
       2,
       {{1.0 / 6, 120.0f}, {0.25, 180.0f}, {0.5, 0.0f}, {2.0 / 3, 120.0f}, {1.25, 180.0f}}},
      {R"({"name": "s", "components": [{"type": "AutoRoate", "time360": 1, "n": "Y"}]})",
       1,
       {{0.25, 90.0f}, {1.75, -90.0f}}},
      // Two turns over 1 s, OutQuad: fast first, settling, then again.
      {R"({"name": "s", "components": [{"type": "AutoRoateBreak", "time360": 0.5, "number": 2, "n": "X"}]})",
       0,
       {{0.25, 0.4375f * 720.0f}, {0.5, 0.75f * 720.0f}, {1.0, 0.0f}, {1.25, 0.4375f * 720.0f}}},
  };
  for (const Case& c : cases) {
    MotionWorld w;
    // With game time stopped, only a spinner that reads real time can reach its expected angles.
    Time::SetTimeScale(0.0f);
    GameObject& o = w.Build(c.node);
    // Each run covers just the gap from the current unscaled time to the next entry, so the times
    // of a case must be listed in ascending order.
    for (const auto& [at, angle] : c.at) {
      // The spin starts and takes its first step in the first frame.
      w.RunFor(at - w->time().unscaledTime);
      for (int other = 0; other < 3; ++other) {
        if (other != c.axis) {
          EXPECT_NEAR(AngleAbout(o.transform(), other), 0.0f, 0.01f) << c.node;
        }
      }
      // Expected values may exceed a half turn, such as 315 or 540, while AngleAbout answers
      // within (-180, 180], so the two are compared through AngleGap.
      EXPECT_LT(AngleGap(AngleAbout(o.transform(), c.axis), angle), 0.5f) << c.node << " at " << at;
    }
  }
}

// Each motion is watched twice, first with game time stopped and then with it running. The second
// half matters for the game-time ones: without it, a component that never moved at all would pass.
TEST(Motion, GameTimeMotionsHoldWhileTheGameIsStoppedAndRealTimeOnesRunOn) {
  struct Case {
    const char* node;
    bool realTime;
    const char* moving;  // the child that moves, or null for the object itself
  } cases[] = {
      {R"({"name": "o", "components": [{"type": "AutoRoate"}]})", true, nullptr},
      {R"({"name": "o", "components": [{"type": "AutoRoateBreak"}]})", true, nullptr},
      {R"({"name": "o", "components": [{"type": "RectTransform"}, {"type": "AutoMoveLoop"}]})", true, nullptr},
      {R"({"name": "o", "components": [{"type": "AutoScaleLoop"}]})", true, nullptr},
      {R"({"name": "o", "components": [{"type": "AutoScale", "miniScale": 0.5, "maxScale": 2, "time": 1}]})", false,
       nullptr},
      {R"({"name": "o", "components": [{"type": "AutoShake"}]})", false, nullptr},
      {kMarker, false, "Cube (0)"},
  };
  for (const Case& c : cases) {
    MotionWorld w;
    GameObject& o = w.Build(c.node);
    // The marker is set going by an explicit StartAnimation, while the other components begin on
    // their own.
    if (auto* marker = o.GetComponent<TargetAttr>()) marker->StartAnimation();
    Time::SetTimeScale(0.0f);
    // Two frames let the start-up work finish before the reference matrix is taken, so a first
    // placement is not mistaken for motion.
    w.Step(2);
    Transform& t = c.moving ? *o.transform().Find(c.moving) : o.transform();
    // The world matrix covers position, rotation and scale at once, so one comparison serves
    // movers, spinners and scalers alike.
    const glm::mat4 before = t.localToWorldMatrix();
    w.RunFor(0.3);
    EXPECT_EQ(Differs(t.localToWorldMatrix(), before), c.realTime) << c.node;

    Time::SetTimeScale(1.0f);
    const glm::mat4 paused = t.localToWorldMatrix();
    w.RunFor(0.3);
    EXPECT_TRUE(Differs(t.localToWorldMatrix(), paused)) << c.node << " moves on game time";
  }
}

// The object starts at y 50 and is 100 high, so the sweep reaches 110 either way, from 160 down to
// -60.
TEST(Motion, MoveLoopSweepsThroughItsHeightAndStartsOverFromTheTop) {
  MotionWorld w;
  GameObject& o = w.Build(R"({"name": "arrow", "position": [0, 50, 0],
      "components": [{"type": "RectTransform", "sizeDelta": [40, 100]}, {"type": "AutoMoveLoop", "moveType": "Y"}]})");
  std::vector<float> ys;
  for (int i = 0; i < 48 * 3; ++i) {
    w.Step();
    ys.push_back(o.transform().localPosition().y);
  }
  float lo = ys[0], hi = ys[0];
  for (float y : ys) lo = std::min(lo, y), hi = std::max(hi, y);
  // y0 ± (h + 10), one frame short of either end at most.
  EXPECT_NEAR(hi, 160.0f, 2.0f);
  EXPECT_NEAR(lo, -60.0f, 2.0f);
  // 0.8 s is 48 frames, so each sample from the second round on must match the one 48 frames
  // earlier.
  for (size_t i = 48; i < ys.size(); ++i) EXPECT_NEAR(ys[i], ys[i - 48], 0.5f) << "period of 0.8 s at frame " << i;
}

// The scale runs linearly from 0.5 to 2 over 0.5 s. After five steps of 0.05 s it is half way, at
// 0.5 + 0.5 × 1.5 = 1.25, and once arrived it must hold exactly 2.
TEST(Motion, ScaleGrowsOnceFromMiniToMax) {
  MotionWorld w;
  GameObject& grow =
      w.Build(R"({"name": "g", "components": [{"type": "AutoScale", "miniScale": 0.5, "maxScale": 2, "time": 0.5}]})");
  w.Step(1, 0.0f);  // start it without moving the clock
  EXPECT_EQ(grow.transform().localScale(), glm::vec3(0.5f));
  w.Step(5, 0.05f);  // half way, linear
  EXPECT_NEAR(grow.transform().localScale().x, 1.25f, 1e-3f);
  w.RunFor(0.25);
  EXPECT_EQ(grow.transform().localScale(), glm::vec3(2.0f));
  w.RunFor(1.0);
  EXPECT_EQ(grow.transform().localScale(), glm::vec3(2.0f)) << "once, no loop";
}

TEST(Motion, ScaleLoopSwellsUntilDisabled) {
  MotionWorld w;
  GameObject& o = w.Build(R"({"name": "l", "components": [{"type": "AutoScaleLoop"}]})");
  // 1.2 at 1 s, back to 1 at 1.4 s, again 1.2 at 2.4 s.
  w.Step(10, 0.1f);
  EXPECT_NEAR(o.transform().localScale().x, 1.2f, 1e-3f);
  w.Step(4, 0.1f);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-3f);
  w.Step(10, 0.1f);
  EXPECT_NEAR(o.transform().localScale().x, 1.2f, 1e-3f) << "second round";
  // Two more steps stop the loop 0.2 s into its way down, so the frozen scale is one that a
  // running loop would leave at once.
  w.Step(2, 0.1f);

  auto& loop = *o.GetComponent<AutoScaleLoop>();
  loop.SetEnabled(false);
  const glm::vec3 frozen = o.transform().localScale();
  w.Step(10, 0.1f);
  EXPECT_EQ(o.transform().localScale(), frozen);
  // Disabling has to end the sequence itself as well as hold the scale still.
  EXPECT_FALSE(loop.sequence.IsActive());
  loop.SetEnabled(true);
  w.Step(2, 0.1f);
  EXPECT_NE(o.transform().localScale(), frozen) << "enabling starts it again";
}

// One round is 96 frames. The swing is measured from the initial 30 degrees, so the widest gap
// shows both that the object really moved, by more than 3 degrees, and that it stayed within 14.
TEST(Motion, ShakeSwingsAboutZWithinItsStrengthAndEndsEachRoundWhereItStarted) {
  MotionWorld w;
  GameObject& o = w.Build(R"({"name": "gift", "rotation": [0, 0, 30], "components": [{"type": "AutoShake"}]})");
  w.Step(1, 0.0f);  // start it without moving the clock
  float widest = 0.0f;
  for (int round = 1; round <= 2; ++round) {
    for (int i = 0; i < 96; ++i) {
      w.Step();
      widest = std::max(widest, AngleGap(AngleAbout(o.transform(), 2), 30.0f));
      EXPECT_NEAR(AngleAbout(o.transform(), 0), 0.0f, 0.01f);
      EXPECT_NEAR(AngleAbout(o.transform(), 1), 0.0f, 0.01f);
    }
    EXPECT_NEAR(AngleAbout(o.transform(), 2), 30.0f, 0.05f) << "end of round " << round;
  }
  EXPECT_GT(widest, 3.0f);
  EXPECT_LE(widest, 14.01f);
}

// The field of view depends on height over width. At 2.1 or more it is 69.5 and at 2.0 it is 65,
// and in both cases the camera also moves to a fixed position. For 1080 × 2040 the height scaled
// to a width of 720 is 1360, which gives 60 × 1360 / 1280 = 63.75 with the camera left in place.
TEST(Motion, CameraAdjustFitsTheFieldOfViewToTheScreen) {
  struct Case {
    int width, height;
    float fov;
    bool moved;
  } cases[] = {
      {1080, 2340, 69.5f, true},          // 19.5:9
      {1000, 2100, 69.5f, true},          // exactly 2.1
      {1080, 2160, 65.0f, true},          // 18:9
      {1080, 2040, 60.0f * 1360 / 1280, false},  // between 16:9 and 18:9: e = 1360
      {720, 1280, 60.0f, false},          // 16:9
      {768, 1024, 60.0f, false},          // wider than 16:9
  };
  for (const Case& c : cases) {
    MotionWorld w;
    GameObject& o = w.Build(R"({"name": "Main Camera", "position": [0, 1, -10],
        "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "CameraAdjust"}]})");
    w.Step();  // its own start-up fits the 720 × 1280 frame: no change
    ASSERT_FLOAT_EQ(o.GetComponent<Camera>()->fieldOfView, 60.0f);
    LogCapture log;
    o.GetComponent<CameraAdjust>()->Adjust(c.width, c.height);
    // The logged pair has the height first and the width second, the reverse of the order in which
    // Adjust takes them.
    EXPECT_TRUE(log.Contains(fmt::format("当前屏幕宽高{}_{}", c.height, c.width)));
    EXPECT_NEAR(o.GetComponent<Camera>()->fieldOfView, c.fov, 1e-3f) << c.width << "x" << c.height;
    const glm::vec3 p = o.transform().localPosition();
    EXPECT_EQ(p == glm::vec3(0.01f, -0.18f, 5.72f), c.moved) << c.width << "x" << c.height;
    if (!c.moved) {
      EXPECT_EQ(p, glm::vec3(0, 1, -10));
    }
  }

  // A width of zero allows no ratio to be formed, so Adjust must log the size and leave the field
  // of view as start-up left it.
  MotionWorld w;
  GameObject& o = w.Build(R"({"name": "cam", "components": [{"type": "Camera"}, {"type": "CameraAdjust"}]})");
  w.Step();
  LogCapture log;
  o.GetComponent<CameraAdjust>()->Adjust(0, 1280);
  EXPECT_TRUE(log.Contains("impossible screen size"));
  EXPECT_FLOAT_EQ(o.GetComponent<Camera>()->fieldOfView, 60.0f);
}

// Particles live 10 s and the test runs for 1 s, so none expire and the counts equal rate times
// time: 100 × 0.5 = 50 and 40 × 0.5 = 20.
TEST(Motion, RealParticlesAdvanceOnceAFrameOnRealTimeWithTheirChildren) {
  MotionWorld w;
  GameObject& fx = w.Build(R"({"name": "fx",
      "components": [{"type": "ParticleSystem", "looping": true, "emissionRate": 100, "startLifetime": 10},
                     {"type": "RealParticleSystem"}],
      "children": [{"name": "sparks",
          "components": [{"type": "ParticleSystem", "looping": true, "emissionRate": 40, "startLifetime": 10}]}]})");
  auto& main = *fx.GetComponent<ParticleSystem>();
  auto& child = *fx.transform().Find("sparks")->gameObject().GetComponent<ParticleSystem>();
  ASSERT_EQ(fx.GetComponent<RealParticleSystem>()->mParticle.get(), &main) << "found on its own object";

  Time::SetTimeScale(0.0f);
  w.RunFor(0.5);
  EXPECT_NEAR(main.particleCount(), 50, 3);
  EXPECT_NEAR(child.particleCount(), 20, 2);
  Time::SetTimeScale(1.0f);
  w.RunFor(0.5);
  // If the system also advanced by itself on game time, this half second would count double and
  // the total would be near 150.
  EXPECT_NEAR(main.particleCount(), 100, 3) << "stepped once per frame, not also on game time";
  EXPECT_NEAR(child.particleCount(), 40, 2);
}

TEST(Motion, TargetMarkerShowsPulsesAndHides) {
  MotionWorld w;
  GameObject& o = w.Build(kMarker);
  auto& marker = *o.GetComponent<TargetAttr>();
  GameObject& c0 = o.transform().Find("Cube (0)")->gameObject();
  GameObject& c1 = o.transform().Find("Cube (1)")->gameObject();

  // Hiding comes first on purpose: the two cubes and the start position of the second must be
  // known even though StartAnimation has not run yet.
  marker.EndedAniamtion();
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(c0.activeSelf());
  EXPECT_FALSE(c1.activeSelf());
  ASSERT_EQ(marker.go1.get(), &c0);
  EXPECT_EQ(marker.go2.get(), &c1);
  EXPECT_EQ(marker.v32, glm::vec3(0, 0, 0.3f));

  marker.StartAnimation();
  EXPECT_TRUE(o.activeSelf() && c0.activeSelf() && c1.activeSelf());
  w.Step(6, 0.1f);  // 0.6 s: the scales have arrived, the rise has not
  EXPECT_NEAR(c0.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(c1.transform().localScale().x, 0.6f, 1e-4f);
  // This height, taken 0.6 s into a round, is kept as the reference for the same moment of the
  // next round.
  const float z06 = c0.transform().localPosition().z;
  EXPECT_GT(z06, 0.1f + 0.2f);
  EXPECT_LT(z06, 0.1f + 0.4f);
  w.Step(2, 0.1f);  // 0.8 s: round over, back to the start
  EXPECT_NEAR(c0.transform().localPosition().z, 0.1f, 1e-4f);
  EXPECT_NEAR(c1.transform().localPosition().z, 0.3f, 1e-4f);
  EXPECT_NEAR(c0.transform().localScale().x, 1.5f, 1e-4f);
  // The round lasts 0.8 s, so six more steps of 0.1 s reach the same phase as the stored height.
  w.Step(6, 0.1f);
  EXPECT_NEAR(c0.transform().localPosition().z, z06, 1e-4f) << "the next round repeats the first";

  marker.EndedAniamtion();
  EXPECT_FALSE(o.activeSelf() || c0.activeSelf() || c1.activeSelf());
}

// A wrong axis letter, missing cubes and a missing particle system must each leave a log line, and
// the world must still run its frames afterwards.
TEST(Motion, BadSceneValuesAreReportedAndSurvived) {
  MotionWorld w;
  LogCapture log;
  GameObject& spin = w.Build(R"({"name": "s", "components": [{"type": "AutoRoate", "n": "W"}]})");
  EXPECT_TRUE(log.Contains("Bad value for AutoRoate.n"));
  GameObject& bare =
      w.Build(R"({"name": "m", "components": [{"type": "TargetAttr"}, {"type": "RealParticleSystem"}]})");
  bare.GetComponent<TargetAttr>()->StartAnimation();
  EXPECT_TRUE(log.Contains("missing its child"));
  EXPECT_TRUE(log.Contains("has no particle system"));
  w.RunFor(0.5);
  EXPECT_GT(AngleGap(AngleAbout(spin.transform(), 0), 0.0f), 1.0f) << "kept its default axis X";
}
