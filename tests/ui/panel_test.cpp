// Panels through the manager: registration, the show/hide flags, the six animations on real time,
// re-showing, and the arguments a show carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "harness/TestWorld.h"
#include "ui/UIPanelManager.h"

using nlohmann::json;

namespace {

// Panels that remember what their shows were given.
class TestPanelA : public UIPanelBase {
 public:
  void ShowUI(const PanelArgs& args) override {
    shows.push_back(args.GetOr<int>(0, -1));
    UIPanelBase::ShowUI(args);
  }
  std::vector<int> shows;
};
class TestPanelB : public UIPanelBase {};
class TestPanelUnlisted : public UIPanelBase {};

json PanelNode(const std::string& name, const std::string& type, json flags = json::object(), json children = json::array()) {
  flags["type"] = type;
  return {{"name", name},
          {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 600}}}, flags}},
          {"children", children}};
}

class Panels : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    auto& types = engine::TypeRegistry::Global();
    types.Register<TestPanelA>("TestPanelA").Inherit("UIPanelBase");
    types.Register<TestPanelB>("TestPanelB").Inherit("UIPanelBase");
    types.Register<TestPanelUnlisted>("TestPanelUnlisted").Inherit("UIPanelBase");
  }

  // A canvas holding the panels and a manager listing them in order, and a tuning record whose
  // game time scale is 0.5, so a restored time scale shows where it came from.
  UIPanelManager& Build(const std::vector<json>& panels) {
    json children = json::array();
    json listed = json::array();
    for (const auto& p : panels) {
      listed.push_back("@0/" + std::to_string(children.size()));  // by index: names may repeat
      children.push_back(p);
    }
    children.push_back({{"name", "UIPanelManager"}, {"components", {{{"type", "UIPanelManager"}, {"UIPanels", listed}}}}});
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                   {"children", children}};
    engine::Instantiate(world(), {{"name", "GameConfig"}, {"components", {{{"type", "GameConfig"}, {"GameTimeScale", 0.5}}}}});
    canvas_ = engine::Instantiate(world(), canvas);
    EXPECT_NE(canvas_, nullptr);
    return *UIPanelManager::Instance();
  }
  // Each case of a table on a world of its own.
  void Fresh() {
    w.reset();
    w = std::make_unique<harness::TestWorld>();
  }
  engine::World& world() { return **w; }
  void Step(int frames = 1) { w->Step(frames); }
  void RunFor(double seconds) { w->RunFor(seconds); }
  engine::GameObject& Object(const std::string& name) {
    engine::Transform* t = canvas_->transform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t->gameObject();
  }
  std::string LastChild() {
    // The manager object is not a panel; look at the last panel in drawing order.
    std::string last;
    for (engine::Transform* c : canvas_->transform().children()) {
      if (c->gameObject().GetComponent<UIPanelBase>()) last = c->gameObject().name;
    }
    return last;
  }

  std::unique_ptr<harness::TestWorld> w = std::make_unique<harness::TestWorld>();
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(Panels, RegistrationFollowsInitHideAndTheFirstOfANameWins) {
  // The duplicate is made inactive by the scene and asks to be shown; it keeps the scene's state.
  json dup = PanelNode("TestPanelA", "TestPanelB", {{"init_hide", false}});
  dup["active"] = false;
  UIPanelManager& m = Build({PanelNode("TestPanelA", "TestPanelA", {{"init_hide", true}}),
                             PanelNode("TestPanelB", "TestPanelB", {{"init_hide", false}}), dup});
  ASSERT_EQ(m.mPanels.size(), 2u);
  EXPECT_EQ(m.mPanels[0].first, "TestPanelA");
  EXPECT_EQ(m.mPanels[1].first, "TestPanelB");
  EXPECT_NE(m.GetPanel<TestPanelA>(), nullptr);  // the first one, of the right class
  EXPECT_FALSE(m.GetPanel<TestPanelA>()->gameObject().activeSelf());
  EXPECT_TRUE(m.GetPanel<TestPanelB>()->gameObject().activeSelf());
  EXPECT_FALSE(canvas_->transform().GetChild(2)->gameObject().activeSelf());

  // A class without a panel in the scene: ignored, reported once.
  engine::LogCapture log;
  m.ShowUI<TestPanelUnlisted>(1);
  m.HideUI<TestPanelUnlisted>();
  EXPECT_EQ(m.GetPanel<TestPanelUnlisted>(), nullptr);
  EXPECT_EQ(log.Count("no panel \"TestPanelUnlisted\""), 1);
}

TEST_F(Panels, FlagsDecideOrderCurrencyBarOthersAndTime) {
  struct Case {
    const char* what;
    json flags;
    bool onTop;          // drawn above the panels it started below
    bool balanceAbove;   // the currency bar drawn right above it
    float shownScale;    // time scale while shown
    bool othersShown;    // the other panel still up once the animations are over
    bool activeOnHide;   // still active right after the hide began (the pop plays)
  };
  const Case cases[] = {
      {"defaults", json::object(), true, false, 1.0f, true, true},
      {"not on top", {{"show_top", false}}, false, false, 1.0f, true, true},
      {"with the currency bar", {{"show_balance", true}}, true, true, 1.0f, true, true},
      {"stops the game", {{"stop_game", true}}, true, false, 0.0f, true, true},
      {"singleton", {{"singleton", true}}, true, false, 1.0f, false, true},
      {"no animation", {{"pushType", "None"}}, true, false, 1.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    UIPanelManager& m = Build({PanelNode("BalancePanel", "UIPanelBase", {{"init_hide", false}, {"pushType", 0}}),
                               PanelNode("TestPanelA", "TestPanelA", c.flags),
                               PanelNode("TestPanelB", "TestPanelB", {{"init_hide", false}, {"pushType", 0}})});
    engine::Time::SetTimeScale(1.0f);
    auto& panel = *m.GetPanel<TestPanelA>();
    m.ShowUI<TestPanelA>(7);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.shownScale);
    EXPECT_EQ(LastChild() == "TestPanelA" || (c.balanceAbove && LastChild() == "BalancePanel"), c.onTop);
    int at = panel.transform().GetSiblingIndex();
    EXPECT_EQ(Object("BalancePanel").transform().GetSiblingIndex() == at + 1, c.balanceAbove);
    RunFor(0.5);
    EXPECT_EQ(Object("TestPanelB").activeSelf(), c.othersShown);
    EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-4f);

    m.HideUI<TestPanelA>();
    // The game resumes as the hide begins, at the tuned speed, not the engine's default.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.flags.contains("stop_game") ? 0.5f : 1.0f);
    EXPECT_EQ(panel.gameObject().activeSelf(), c.activeOnHide);
    RunFor(0.5);
    EXPECT_FALSE(panel.gameObject().activeSelf());
  }
}

TEST_F(Panels, AnimationsPlayOnRealTimeWhileTheGameIsStopped) {
  struct Case {
    const char* pushType;
    glm::vec3 pushStart;  // position and scale where the push begins
    float pushStartScale;
    glm::vec3 popEnd;
    float popEndScale;
  };
  // The panel rectangle is 400 × 600.
  const Case cases[] = {
      {"Scale", {0, 0, 0}, 0.1f, {0, 0, 0}, 0.0f},
      {"Right", {400, 0, 0}, 1.0f, {400, 0, 0}, 1.0f},
      {"Bottom", {0, -600, 0}, 1.0f, {0, -600, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushType);
    Fresh();
    UIPanelManager& m = Build({PanelNode("TestPanelA", "TestPanelA", {{"pushType", c.pushType}, {"stop_game", true}})});
    auto& t = m.GetPanel<TestPanelA>()->transform();
    t.SetLocalPosition({30, 40, 0});  // pushes start from the origin wherever the panel was left
    m.ShowUI<TestPanelA>();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    Step();
    float peak = 0.0f;
    glm::vec3 first = t.localPosition();
    float firstScale = t.localScale().x;
    for (int i = 0; i < 30; ++i) {
      Step();
      peak = std::max(peak, t.localScale().x);
    }
    // One frame into the push: within a fifth of the way from where it starts.
    EXPECT_NEAR(first.x, c.pushStart.x, std::abs(c.pushStart.x) * 0.2f + 1e-3f);
    EXPECT_NEAR(first.y, c.pushStart.y, std::abs(c.pushStart.y) * 0.2f + 1e-3f);
    EXPECT_NEAR(firstScale, c.pushStartScale, c.pushStartScale == 1.0f ? 1e-4f : 0.2f);
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
    if (std::string(c.pushType) == "Scale") {
      EXPECT_GT(peak, 1.05f);  // the overshoot
    }

    m.GetPanel<TestPanelA>()->stop_game = false;  // keep the game stopped through the pop as well
    m.HideUI<TestPanelA>();
    RunFor(0.4);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NEAR(t.localPosition().x, c.popEnd.x, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, c.popEnd.y, 1e-3f);
    EXPECT_NEAR(t.localScale().x, c.popEndScale, 1e-4f);
    EXPECT_FALSE(t.gameObject().activeSelf());
  }
}

TEST_F(Panels, AnAnimationTransformAnimatesOnlyThatChild) {
  json frame = {{"name", "Frame"}, {"components", {{{"type", "RectTransform"}}}}};
  // An explicit array: a braced single json is a copy under clang, not a one-element array.
  UIPanelManager& m = Build({PanelNode("TestPanelA", "TestPanelA", {{"aniamtion_transform", "Canvas/TestPanelA/Frame"}},
                                       json::array({frame}))});
  auto& panel = *m.GetPanel<TestPanelA>();
  engine::Transform& child = Object("TestPanelA/Frame").transform();
  m.ShowUI<TestPanelA>();
  Step(2);
  EXPECT_LT(child.localScale().x, 0.5f);
  EXPECT_EQ(panel.transform().localScale().x, 1.0f);
  m.HideUI<TestPanelA>();
  RunFor(0.5);
  EXPECT_EQ(child.localScale().x, 0.0f);
  EXPECT_EQ(panel.transform().localScale().x, 1.0f);
  EXPECT_FALSE(panel.gameObject().activeSelf());  // the panel goes as a whole
}

TEST_F(Panels, ShowingAgainReplaysThePushAndReadsTheNewArguments) {
  UIPanelManager& m = Build({PanelNode("TestPanelA", "TestPanelA"), PanelNode("TestPanelB", "TestPanelB")});
  auto& panel = *m.GetPanel<TestPanelA>();
  m.ShowUI<TestPanelA>(1);
  m.ShowUI<TestPanelB>();
  RunFor(0.5);
  ASSERT_EQ(LastChild(), "TestPanelB");
  int children = canvas_->transform().childCount();

  m.ShowUI<TestPanelA>(2);
  Step();
  EXPECT_LT(panel.transform().localScale().x, 0.5f);  // growing again from small
  EXPECT_EQ(LastChild(), "TestPanelA");
  EXPECT_EQ(panel.shows, (std::vector<int>{1, 2}));
  EXPECT_EQ(canvas_->transform().childCount(), children);  // never a second copy

  // Shown again while its pop still runs: the pop's end must not close it.
  m.HideUI<TestPanelA>();
  Step(3);
  m.ShowUI<TestPanelA>(3);
  RunFor(0.6);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(Panels, HideAllPanelRunsOnHiddenPanelsToo) {
  UIPanelManager& m = Build({PanelNode("TestPanelA", "TestPanelA", {{"stop_game", true}}),
                             PanelNode("TestPanelB", "TestPanelB", {{"init_hide", false}})});
  auto& a = *m.GetPanel<TestPanelA>();
  auto& b = *m.GetPanel<TestPanelB>();
  engine::Time::SetTimeScale(0.0f);  // as if something else had stopped the game
  m.HideAllPanel();
  // The hidden stop_game panel still resets the time scale.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  RunFor(0.5);
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(a.transform().localScale().x, 0.0f);  // it played its pop while inactive
}

TEST(PanelArgsBoxing, TextAndCallablesArriveAsTheTypesPanelsRead) {
  int called = 0;
  PanelArgs args = PanelArgs::Of(3, "five", [&called] { ++called; }, 2.5f);
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args.GetOr<int>(0, 0), 3);
  ASSERT_NE(args.Get<std::string>(1), nullptr);
  EXPECT_EQ(*args.Get<std::string>(1), "five");
  ASSERT_NE(args.Get<ED_Void>(2), nullptr);
  (*args.Get<ED_Void>(2))();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(args.Get<double>(3), nullptr);  // exact types: a float is no double
  EXPECT_EQ(args.GetOr<int>(9, -1), -1);    // past the end
}

}  // namespace
