// The animator stand-in: states from data, a bool parameter, clip lengths, playing from the start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/RegisterTypes.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// With "show" true the states run hidden, appear, shown; with it false, either of the last two
// goes back to hidden. The scale grows by 2 a second in "appear", and the rotation by 90 degrees a
// second in "shown".
const char* kToast = R"({ "name": "Toast", "children": [ { "name": "bg" } ],
  "components": [ { "type": "Animator", "updateMode": "UnscaledTime", "controller": {
    "parameters": { "show": false },
    "default": "hidden",
    "states": [
      { "name": "hidden", "length": 0.2, "curves": [ { "path": "bg", "property": "scale", "keys": [[0, 0]] } ],
        "transitions": [ { "to": "appear", "when": "show", "is": true } ] },
      { "name": "appear", "length": 0.5, "curves": [ { "path": "bg", "property": "scale", "keys": [[0, 0], [0.5, 1]] } ],
        "transitions": [ { "to": "hidden", "when": "show", "is": false }, { "to": "shown", "atEnd": true } ] },
      { "name": "shown", "length": 1.0, "loop": true,
        "curves": [ { "path": "bg", "property": "rotation", "keys": [[0, 0], [1, 90]] } ],
        "transitions": [ { "to": "hidden", "when": "show", "is": false } ] } ] } } ] })";

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The types must be registered before Instantiate, which looks up "Animator" by its name in
    // the data.
    RegisterRenderTypes();
    root = Instantiate(*w, nlohmann::json::parse(kToast));
    ASSERT_NE(root, nullptr);
    animator = root->GetComponent<Animator>();
    bg = root->transform().Find("bg");
    ASSERT_TRUE(animator && bg);
  }
  // The world owns the objects; the pointers below are borrowed from it.
  harness::TestWorld w;
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  Transform* bg = nullptr;
};

TEST_F(AnimatorTest, TheBoolParameterDrivesTheStatesAndClipsMoveTheirTargets) {
  w.Step();
  EXPECT_EQ(animator->currentState(), "hidden");
  EXPECT_EQ(bg->localScale(), glm::vec3(0.0f));
  animator->SetBool("show", true);
  w.RunFor(0.25);
  EXPECT_EQ(animator->currentState(), "appear");
  // Halfway through a clip of 0.5 s the scale is 0.5. The tolerance equals 0.025 s of the clip.
  EXPECT_NEAR(bg->localScale().x, 0.5f, 0.05f);
  w.RunFor(0.5);  // past the clip's end: on to the looping state
  EXPECT_EQ(animator->currentState(), "shown");
  // "shown" has no scale curve, so the exact 1 shows that "appear" was applied at its last key
  // before it was left.
  EXPECT_EQ(bg->localScale(), glm::vec3(1.0f));
  animator->SetBool("show", false);
  w.Step();
  EXPECT_EQ(animator->currentState(), "hidden");
  // Long past the end of "hidden", a switch still plays "appear" from its start.
  w.RunFor(0.5);
  animator->SetBool("show", true);
  w.Step();
  EXPECT_EQ(animator->currentState(), "appear");
  // Had the time spent in "hidden" carried over, the scale would already be 1.
  EXPECT_LT(animator->stateTime(), 0.02f);
  EXPECT_LT(bg->localScale().x, 0.05f);
}

TEST_F(AnimatorTest, RunsOnUnscaledTimeWhenAskedAndStopsWhenDisabled) {
  animator->SetBool("show", true);
  // The time scale is global, so it is set back at the end of the test for those that follow.
  Time::SetTimeScale(0.0f);
  w.RunFor(0.3);
  EXPECT_EQ(animator->currentState(), "appear") << "the paused game does not stop the interface";
  float scale = bg->localScale().x;
  EXPECT_GT(scale, 0.3f);
  animator->SetEnabled(false);
  w.RunFor(0.3);
  // Exact equality: a disabled animator no longer moves its target at all.
  EXPECT_EQ(bg->localScale().x, scale);
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, ClipLengthsAndPlayingAStateFromItsStart) {
  EXPECT_FLOAT_EQ(animator->GetClipLength("appear"), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("nope"), 0.0f);
  // Without this, the transition of "shown" for a false "show" would lead straight back to
  // "hidden".
  animator->SetBool("show", true);
  animator->Play("shown");
  w.RunFor(0.5);
  // Half a second at 90 degrees a second.
  EXPECT_NEAR(bg->localEulerAngles().z, 45.0f, 3.0f);
  animator->Play("shown");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
  // No step lies between, so Play itself restarts the current state and applies its first key at
  // once.
  EXPECT_NEAR(bg->localEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
