// The dialog base: each entrance ends in its shown pose and calls back once, each exit ends in its exit
// pose and destroys when asked, a new show starts over from there; the delayed show waits on game time;
// a dialog without its parts, or with a mode of no style, still comes and goes.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/TestWorld.h"
#include "ui/DialogBase.h"

using nlohmann::json;
using Mode = DialogBase::DialogPopupMode;

namespace {

// Counts the hooks, in the order they ran.
class TestDialog : public DialogBase {
 public:
  std::string hooks;

 protected:
  void OnBeginShow() override { hooks += "S"; }
  void OnShowedOver() override { hooks += "s"; }
  void OnBeginHide() override { hooks += "H"; }
  void OnHidedOver() override { hooks += "h"; }
};

constexpr float kMaskAlpha = 0.6f;

class Dialogs : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    engine::TypeRegistry::Global().Register<TestDialog>("TestDialog").Inherit("DialogBase");
  }

  // A full-screen dialog on a canvas; `parts` false leaves out the content and the mask.
  TestDialog& Build(bool parts = true) {
    json children = json::array();
    if (parts) {
      children.push_back({{"name", "mask"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "CanvasGroup"}}}}});
      children.push_back({{"name", "content"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}},
                          {"children", {{{"name", "bg"}, {"components", {{{"type", "RectTransform"}}}}}}}});
    }
    json stretch = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    json dialog = {{"name", "Dialog"},
                   {"components", {stretch, {{"type", "TestDialog"}, {"mMaskAlpha", kMaskAlpha}}}},
                   {"children", children}};
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                   {"children", {dialog}}};
    engine::GameObject* root = engine::Instantiate(*w, canvas);
    EXPECT_NE(root, nullptr);
    dialog_ = engine::Ref<TestDialog>(root->transform().Find("Dialog")->gameObject().GetComponent<TestDialog>());
    w.Step();
    return *dialog_;
  }
  engine::Transform& T() { return dialog_->transform(); }
  glm::vec2 OffsetMax() { return T().gameObject().GetComponent<engine::RectTransform>()->offsetMax(); }
  float ContentAlpha() { return dialog_->mConCanvasGroup->alpha; }
  float MaskAlpha() { return dialog_->mMask->color.a; }

  harness::TestWorld w;
  engine::Ref<TestDialog> dialog_;
};

// Where each style leaves the dialog: fully shown, and gone.
struct Style {
  Mode mode;
  const char* name;
  float shownScale, goneScale;
  glm::vec3 shownPos, gonePos;
  glm::vec2 shownOffsetMax;
  bool fadesMask;
};

TEST_F(Dialogs, EachStyleEndsShownAndGoneCallingBackOnce) {
  const Style styles[] = {
      {Mode::ScaleOutbackWithAlpha, "scale", 1.0f, 0.85f, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec2(0.0f), true},
      {Mode::ShowOnlyWithMove, "drop", 1.0f, 1.0f, glm::vec3(0.0f), glm::vec3(0, 1280, 0), glm::vec2(0.0f), true},
      {Mode::ShowFromRightMoveInto, "right", 1.0f, 1.0f, glm::vec3(0.0f), glm::vec3(-1280, 0, 0), glm::vec2(0.0f), false},
      {Mode::ShowImmidiate, "at once", 1.0f, 1.0f, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec2(0.0f), false},
  };
  for (const Style& s : styles) {
    SCOPED_TRACE(s.name);
    TestDialog& d = Build();
    // The entrances run on real time: the game is paused throughout.
    engine::Time::SetTimeScale(0.0f);
    int shown = 0, gone = 0;
    d.Show([&] { ++shown; }, s.mode);
    if (s.mode == Mode::ShowImmidiate) {
      EXPECT_EQ(shown, 1) << "at once means within Show";
    } else {
      w.Step(6);  // 0.1 s: on its way in
      EXPECT_EQ(shown, 0);
      EXPECT_TRUE(d.showing());
    }
    w.RunFor(0.5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.hooks, "Ss");
    EXPECT_NEAR(T().localScale().x, s.shownScale, 1e-4f);
    EXPECT_NEAR(glm::distance(T().localPosition(), s.shownPos), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(OffsetMax(), s.shownOffsetMax), 0.0f, 1e-3f);
    if (s.mode == Mode::ScaleOutbackWithAlpha) {
      EXPECT_NEAR(ContentAlpha(), 1.0f, 1e-4f);
    }
    if (s.fadesMask) {
      EXPECT_NEAR(MaskAlpha(), kMaskAlpha, 1e-4f);
    }

    engine::Time::SetTimeScale(1.0f);
    d.Hide([&] { ++gone; }, false);
    w.RunFor(0.5);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(d.hooks, "SsHh");
    EXPECT_NEAR(T().localScale().x, s.goneScale, 1e-4f);
    EXPECT_NEAR(glm::distance(T().localPosition(), s.gonePos), 0.0f, 1e-3f);
    if (s.mode == Mode::ScaleOutbackWithAlpha) {
      EXPECT_NEAR(ContentAlpha(), 0.0f, 1e-4f);
    }
    if (s.fadesMask) {
      EXPECT_NEAR(MaskAlpha(), 0.0f, 1e-4f);
    }

    // Kept, it comes back from its exit pose to the shown one; then it leaves for good.
    ASSERT_TRUE(dialog_);
    d.Show({}, s.mode);
    w.RunFor(0.5);
    EXPECT_NEAR(T().localScale().x, s.shownScale, 1e-4f);
    EXPECT_NEAR(glm::distance(T().localPosition(), s.shownPos), 0.0f, 1e-3f);
    d.Hide([&] { ++gone; }, true);
    w.RunFor(0.5);
    EXPECT_EQ(gone, 2);
    EXPECT_FALSE(dialog_) << "destroyed at the end of its exit";
    EXPECT_EQ(shown, 1);
  }
}

// Hidden while the game is paused, the scaled dialog shrinks and calls back on time, but its content
// fades on game time and keeps its alpha; a delayed show waits for game time to pass.
TEST_F(Dialogs, GameTimeWaitsWhileThePauseLasts) {
  TestDialog& d = Build();
  d.Show({}, Mode::ScaleOutbackWithAlpha);
  w.RunFor(0.5);
  engine::Time::SetTimeScale(0.0f);
  int gone = 0;
  d.Hide([&] { ++gone; }, false);
  w.RunFor(0.3);
  EXPECT_EQ(gone, 0);
  w.RunFor(0.1);
  EXPECT_EQ(gone, 1);
  EXPECT_NEAR(T().localScale().x, 0.85f, 1e-4f);
  EXPECT_NEAR(ContentAlpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(MaskAlpha(), 0.0f, 1e-4f);

  d.hooks.clear();
  int shown = 0;
  d.Show(0.5f, [&] { ++shown; }, Mode::ShowImmidiate);
  w.RunFor(2.0);
  EXPECT_EQ(d.hooks, "") << "no game time has passed";
  engine::Time::SetTimeScale(1.0f);
  w.RunFor(0.4);
  EXPECT_EQ(shown, 0);
  w.RunFor(0.2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(d.hooks, "Ss");
}

// Each show and each hide calls back once, also when the next one starts before it has ended: the
// hide first finishes the entrance. A hide before a delayed show has come cancels it.
TEST_F(Dialogs, AnInterruptedEntranceStillCallsBackOnce) {
  TestDialog& d = Build();
  int shown = 0, gone = 0;
  d.Show([&] { ++shown; }, Mode::ShowFromRightMoveInto);
  w.Step(3);
  d.Hide([&] { ++gone; }, false);
  EXPECT_EQ(shown, 1);
  w.RunFor(0.5);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(d.hooks, "SsHh");
  EXPECT_NEAR(T().localPosition().x, -1280.0f, 1e-3f);

  d.Show(0.2f, [&] { ++shown; }, Mode::ShowImmidiate);
  d.Hide({}, false);
  w.RunFor(0.5);
  EXPECT_EQ(shown, 1);
}

// Without its parts a dialog says so once each, and still shows, hides and destroys itself; a mode of
// no style is logged and shows and hides at once rather than leaving its callbacks waiting.
TEST_F(Dialogs, MissingPartsAndUnknownModesAreSurvived) {
  engine::LogCapture log;
  TestDialog& d = Build(false);
  EXPECT_EQ(log.Count("Need a content in the gameobject!"), 1);
  EXPECT_EQ(log.Count("Need a mask in the gameobject!"), 1);
  int shown = 0, gone = 0;
  d.Show([&] { ++shown; }, Mode::ScaleOutbackWithAlpha);
  w.RunFor(0.5);
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(T().localScale().x, 1.0f, 1e-4f);

  d.Show([&] { ++shown; }, static_cast<Mode>(7));
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(log.Contains("popup mode 7 is none of the four"));
  EXPECT_EQ(d.hooks, "SsSs");
  d.Hide([&] { ++gone; }, true);
  EXPECT_EQ(gone, 1);
  w.Step();
  EXPECT_FALSE(dialog_);
}

}  // namespace
