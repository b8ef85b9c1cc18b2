// Scroll views: a list dragged by a finger or turned by the wheel, kept in bounds, clipped to its
// viewport, with its rows still tappable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ObjectBuilder.h"
#include "engine/render/RegisterTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "harness/Fingers.h"
#include "harness/Offscreen.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr int kRows = 20;
constexpr float kRow = 100.0f;

// A 400 × 600 list centred on the screen (screen y 340 … 940) of twenty 100-high rows, each a button.
json ListLayout() {
  json rows = json::array();
  for (int i = 0; i < kRows; ++i) {
    rows.push_back({{"name", "row" + std::to_string(i)},
                    {"components",
                     {{{"type", "RectTransform"}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"sizeDelta", {400, kRow - 4}},
                       {"anchoredPosition", {0, -kRow * (i + 0.5f)}}},
                      {{"type", "Image"}, {"color", {1, 0, 0, 1}}},
                      {{"type", "Button"}}}}});
  }
  json content = {{"name", "content"},
                  {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                   {"sizeDelta", {0, kRow * kRows}}, {"anchoredPosition", {0, 0}}}}},
                  {"children", rows}};
  json viewport = {{"name", "viewport"},
                   {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                    {"sizeDelta", {0, 0}}, {"anchoredPosition", {0, 0}}},
                                   {{"type", "Image"}, {"color", {0, 0, 0, 0}}},
                                   {{"type", "RectMask2D"}}}},
                   {"children", {content}}};
  json list = {{"name", "List"},
               {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 600}}}, {{"type", "ScrollRect"}}}},
               {"children", {viewport}}};
  return {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}}, {"children", {list}}};
}

class Scroll : public testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    canvas = Instantiate(*w, ListLayout());
    ASSERT_NE(canvas, nullptr);
    scroll = canvas->transform().Find("List")->gameObject().GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    for (int i = 0; i < kRows; ++i) {
      Button* b = canvas->transform().Find("List/viewport/content/row" + std::to_string(i))->gameObject().GetComponent<Button>();
      b->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    w.Step();
  }
  float ContentY() const { return scroll->content->transform().localPosition().y; }

  harness::TestWorld w;
  GameObject* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(Scroll, AFingerDragsTheListWithinBoundsAndClicksNothing) {
  ASSERT_TRUE(scroll->content && scroll->viewport) << "content and viewport found by their names";
  EXPECT_EQ(scroll->ScrollRange(), glm::vec2(0, kRow * kRows - 600));
  scroll->inertia = false;  // the list stops where the finger leaves it (coasting has its own test)
  struct Case {
    const char* what;
    float from, to;  // screen y of the finger
    float contentY;  // where the list ends, 0 = its top row at the top
  };
  const Case cases[] = {
      {"up by 250: the list follows the finger", 500, 750, 250},
      {"down by 100", 800, 700, 150},
      {"far down: the top row stops at the top", 900, 360, 0},
      {"far up: the last row stops at the bottom", 350, 930, 580},
      {"again far up: no further", 350, 930, 1160},
      {"once more", 350, 930, 1400},
      {"and more", 350, 930, 1400},
  };
  for (const Case& c : cases) {
    harness::Drag(w, {360, c.from}, {360, c.to}, 0.5f, 10);
    w.Step(60);
    EXPECT_NEAR(ContentY(), c.contentY, 0.5f) << c.what;
  }
  EXPECT_TRUE(clicked.empty()) << "a drag that starts on a row does not tap it";
}

TEST_F(Scroll, ATapOnAVisibleRowClicksItAndRowsOutsideTheViewportTakeNoTouch) {
  harness::Tap(w, {360, 890});  // the first row's middle
  harness::Tap(w, {360, 200});  // row 7 lies here, below the viewport: hidden
  EXPECT_EQ(clicked, std::vector<int>{0});
  // Scrolled by three rows, the same point is row 3.
  scroll->content->transform().SetLocalPosition({0, 3 * kRow, 0});
  w.Step();
  clicked.clear();
  harness::Tap(w, {360, 890});
  harness::Tap(w, {360, 870}, 0.05f);  // a finger that shakes a little still taps
  EXPECT_EQ(clicked, (std::vector<int>{3, 3}));
}

TEST_F(Scroll, TheWheelScrollsTheListUnderTheMouseOnly) {
  InputSystem& in = harness::Fingers(w);
  auto wheel = [&](glm::vec2 at, float notches) {
    in.Push({PointerAction::Move, PointerSource::Mouse, 0, at, 0});
    in.PushScroll({0, notches});
    w.Step(2);
  };
  wheel({360, 640}, -2);  // towards the player: further down the list
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 0.01f);
  wheel({360, 640}, 5);  // back past the top
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  wheel({50, 640}, -2);  // beside the list
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  wheel({360, 640}, -100);
  EXPECT_NEAR(ContentY(), scroll->ScrollRange().y, 0.01f);
}

TEST_F(Scroll, AFlickCoastsAndSlowsToAStop) {
  harness::Drag(w, {360, 400}, {360, 700}, 0.1f, 6);
  const float released = ContentY();
  EXPECT_GT(scroll->velocity().y, 1000.0f);
  w.Step(30);
  const float half = ContentY();
  EXPECT_GT(half, released + 50.0f) << "it goes on after the finger left";
  w.Step(600);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  const float rest = ContentY();
  w.Step(60);
  EXPECT_EQ(ContentY(), rest);
  EXPECT_LE(rest, scroll->ScrollRange().y);
}

TEST_F(Scroll, OnlyRowsInTheViewportAreDrawnAndNothingOutsideIt) {
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok());
  scroll->content->transform().SetLocalPosition({0, 50, 0});  // half a row above the top edge
  w.Step(2);
  std::vector<GraphicVisit> drawn;
  CollectGraphics(*canvas->GetComponent<Canvas>(), drawn);
  int rows = 0;
  for (const GraphicVisit& v : drawn) rows += v.graphic->gameObject().name.rfind("row", 0) == 0;
  EXPECT_EQ(rows, 7) << "rows 0 (cut) to 6 (cut): the other thirteen cost nothing";
  EXPECT_EQ(screen.Pixel(360, 930)[0], 255) << "row 0's lower half shows in the viewport";
  EXPECT_NE(screen.Pixel(360, 960)[0], 255) << "its upper half, above the viewport, is cut";
  EXPECT_NE(screen.Pixel(360, 320)[0], 255) << "row 6 below the viewport is cut";
}

}  // namespace
