// Taps on a UI object through the real input path: single-tap debounce and double taps.
#include "events/UClickListener.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/ObjectBuilder.h"
#include "harness/Fingers.h"

namespace {
class ClickListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    nlohmann::json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
        {"children",
         {{{"name", "Panel"},
           {"components",
            {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}}, {{"type", "Image"}}}}}}}};
    engine::GameObject* root = engine::Instantiate(*world, canvas);
    listener = &UClickListener::Get(root->transform().Find("Panel")->gameObject(), 7);
  }
  // Taps at the centre of the screen at the given offsets in seconds from now.
  void TapsAt(std::initializer_list<double> offsets) {
    engine::InputSystem& in = harness::Fingers(world);
    double now = world->time().unscaledTime;
    for (double t : offsets) {
      in.Script(now + t, engine::PointerAction::Down, 0, {360, 640});
      in.Script(now + t + 0.02, engine::PointerAction::Up, 0, {360, 640});
    }
    harness::RunScript(world);
  }
  harness::TestWorld world;
  UClickListener* listener = nullptr;
};
}  // namespace

TEST_F(ClickListenerTest, SingleTapsCloserThanTheGapAreIgnored) {
  int clicks = 0, data = 0;
  listener->clickCallback = [&](engine::GameObject*, int d) {
    ++clicks;
    data = d;
  };
  TapsAt({0.0, 0.25});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(data, 7);
  TapsAt({0.5});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ClickListenerTest, ThreeQuickTapsMakeOneDoubleTap) {
  int doubles = 0, singles = 0;
  listener->clickCallback = [&](engine::GameObject*, int) { ++singles; };
  listener->doubleCallback = [&](engine::GameObject*, int) { ++doubles; };
  TapsAt({0.0, 0.1, 0.2});
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 0);  // the single-tap callback is never used in double-tap mode
  EXPECT_EQ(listener->clickCount(), 1);
  // Taps too far apart never pair up.
  TapsAt({1.0, 1.5});
  EXPECT_EQ(doubles, 1);
}
