// The small widgets: the toast on real time, press feedback, the clock text and the atlas cache.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "harness/AssetFolder.h"
#include "harness/Fingers.h"
#include "harness/Offscreen.h"
#include "ui/SpritsLoader.h"
#include "ui/TimerText.h"
#include "ui/Toast.h"
#include "ui/UScale.h"
#include "util/GameTools.h"

using namespace engine;
using nlohmann::json;

namespace {

// Exercises small game widgets in a running world: a toast, a press-to-shrink button, a clock text
// and an atlas cache. Each test builds its objects on the fixture's own world, steps frames or
// feeds finger events, and then compares the widgets' public state, and in one test the rendered
// pixels. Two clocks matter: the toast is measured in unscaled time and goes on while the time
// scale is 0, whereas the clock text follows game time. The toast instance, the time scale and the
// atlas cache are reached through statics, not through the fixture.
class Widgets : public testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }

  // Adds another canvas on each call, so a test that needs its widgets on the same canvas should
  // keep the reference or go through a widget's parent.
  GameObject& Canvas() {
    GameObject* c = Instantiate(*w, json::parse(R"({ "name": "Canvas",
      "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ] })"));
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The game's own toast layout on a canvas.
  Toast& MakeToast() {
    GameObject* toast = Resources::Instantiate(*w, "UI/Toast", &Canvas().transform());
    EXPECT_NE(toast, nullptr);
    return *toast->GetComponent<Toast>();
  }

  harness::TestWorld w;
};

// The message is up for 1.2 s and then fades; the checks at 1.15, 1.3 and 1.45 s fall before the
// end, within the fade and after it. A notice sent in either phase is discarded, not queued.
TEST_F(Widgets, ToastShowsForItsRealTimeWhileTheGameIsStoppedAndDropsWhatComesMeanwhile) {
  Toast& toast = MakeToast();
  // Both references come from the layout and are followed on the next lines, so the test has to
  // stop here if one is unset.
  ASSERT_TRUE(toast.backgroundTransform && toast.messageTransform);
  GameObject& bg = toast.backgroundTransform->gameObject();
  Text& text = *toast.messageTransform->GetComponent<Text>();
  Animator& animator = *toast.GetComponent<Animator>();
  w.Step();
  EXPECT_FALSE(bg.activeSelf()) << "hidden until a message comes";
  EXPECT_EQ(Toast::instance.get(), &toast);

  Time::SetTimeScale(0.0f);
  const double gameTime = w->time().time;
  // Taken before the first message, as the zero point for all the later deadlines.
  const double shownAt = w->time().unscaledTime;
  GameTools::ShowMessage("Out of keys", 1.2f);
  // Sent before a frame has run, so the first message must claim the toast at once for this one to
  // be dropped.
  GameTools::ShowMessage("Second notice", 1.2f);
  w.Step(2);
  EXPECT_TRUE(bg.activeSelf());
  EXPECT_TRUE(toast.isShowing);
  EXPECT_EQ(text.text, "Out of keys") << "a notice while one shows is dropped";
  EXPECT_EQ(animator.currentState(), "show");
  // The bubble fits the text: 20 wider, 48 taller.
  EXPECT_NEAR(toast.backgroundTransform->sizeDelta().x, text.preferredWidth() + 20.0f, 0.5f);
  EXPECT_NEAR(toast.backgroundTransform->sizeDelta().y, text.preferredHeight() + 48.0f, 0.5f);
  // Guards the two size checks above, which would also hold for text that measured as nothing.
  EXPECT_GT(text.preferredWidth(), 100.0f);

  // Runs up to a deadline counted from shownAt, subtracting what has already passed, so frame
  // rounding in one wait does not shift the next.
  w.RunFor(shownAt + 1.15 - w->time().unscaledTime);
  EXPECT_EQ(animator.currentState(), "show") << "still up just before 1.2 s";
  w.RunFor(shownAt + 1.3 - w->time().unscaledTime);
  EXPECT_EQ(animator.currentState(), "hide");
  EXPECT_TRUE(bg.activeSelf()) << "fading";
  GameTools::ShowMessage("During the fade", 1.2f);
  w.RunFor(shownAt + 1.45 - w->time().unscaledTime);
  EXPECT_FALSE(bg.activeSelf());
  // The flag must be cleared by the end of the fade, or the "Next" message below would be dropped
  // as well.
  EXPECT_FALSE(toast.isShowing);
  EXPECT_EQ(text.text, "Out of keys") << "the notice during the fade was dropped too";

  GameTools::ShowMessage("Next", 1.2f);
  w.Step(2);
  EXPECT_TRUE(bg.activeSelf());
  EXPECT_EQ(text.text, "Next");
  EXPECT_EQ(w->time().time, gameTime) << "game time never moved";
}

// First a world without a toast, where the message may only reach the log, and then real pixels,
// because sibling order alone does not prove what ends up on screen.
TEST_F(Widgets, ToastIsDrawnOnTopAndAMessageWithoutAToastIsOnlyLogged) {
  {
    LogCapture log;
    GameTools::ShowMessage("nobody listens", 1.2f);
    EXPECT_TRUE(log.Contains("No toast in this scene"));
  }
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok());
  Toast& toast = MakeToast();
  // A white sheet added after the toast: showing moves the toast above it.
  Instantiate(*w, json::parse(R"({ "name": "Sheet", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#FFFFFF" } ] })"), toast.transform().parent());
  w.Step();
  GameTools::ShowMessage("Not enough score", 1.2f);
  w.RunFor(0.5);
  // The toast was added first and the sheet second, so being the last child means that showing it
  // moved it.
  EXPECT_TRUE(toast.transform().GetSiblingIndex() == toast.transform().parent()->childCount() - 1);
  // The bubble is dark navy over the white sheet at its centre (360, 640 - 120).
  auto inside = screen.Pixel(360, 520);
  EXPECT_LT(inside[0], 120);
  EXPECT_LT(inside[1], 120);
  // A point above the bubble that must still be white, proving that the sheet is really drawn and
  // the dark pixels belong to the toast.
  auto outside = screen.Pixel(360, 800);
  EXPECT_GT(outside[0], 240);
  // A light glyph somewhere on the text's line.
  int light = 0;
  // Samples 320 columns along the bubble's middle row, so no exact glyph position is assumed.
  for (int x = 200; x < 520; ++x) {
    auto p = screen.Pixel(x, 520);
    if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
  }
  EXPECT_GT(light, 3);
}

TEST_F(Widgets, UScaleShrinksWhileHeldAndComesBackOnRelease) {
  GameObject& canvas = Canvas();
  GameObject* button = Instantiate(*w, json::parse(R"({ "name": "Btn", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" }, { "type": "UScale" } ] })"),
                                   &canvas.transform());
  ASSERT_NE(button->GetComponent<UScale>(), nullptr);
  int clicks = 0;
  button->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  InputSystem& in = harness::Fingers(w);
  w.Step();
  // Stamped with the current unscaled time, so the event is already due when the next frame runs.
  in.Script(w->time().unscaledTime, PointerAction::Down, 0, {360, 640});
  w.Step(2);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(0.95f));
  in.Script(w->time().unscaledTime, PointerAction::Up, 0, {360, 640});
  w.Step(2);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(clicks, 1) << "the button beside it still clicks";
}

// A start value of 3 shows four texts, one second each, and completes only when 00:00 has had its
// second: 3 + 1 = 4 s.
TEST_F(Widgets, TimerTextCountsDownAndCallsItsCompletionASecondAfterZero) {
  GameObject& o = w->CreateGameObject("Clock");
  o.AddComponent<RectTransform>();
  Text& text = o.AddComponent<Text>();
  TimerText& clock = o.AddComponent<TimerText>();
  clock.countUp = false;
  clock.timeValue = 3;
  // Set before the first Step, as the text must already read 00:03 after it.
  clock.runOnStart = true;
  std::vector<double> completions;
  clock.onCountDownComplete = [&] { completions.push_back(w->time().time); };
  std::vector<std::string> seen;
  // 305 frames are a little over five seconds at sixty a second, which leaves a further second in
  // which a wrong second completion would be recorded.
  for (int i = 0; i < 5 * 60 + 5; ++i) {
    w.Step();
    // Keeps a text only when it differs from the one before, reducing hundreds of frames to the
    // sequence of changes.
    if (seen.empty() || seen.back() != text.text) seen.push_back(text.text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_NEAR(completions[0], 4.0, 0.05);
  EXPECT_FALSE(clock.isRunning);

  // A clock at zero completes at once when run.
  clock.Run();
  // No Step in between: the callback has to run inside Run itself.
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(Widgets, TimerTextStopsWithGameTimeAndOnStop) {
  GameObject& o = w->CreateGameObject("Clock");
  o.AddComponent<RectTransform>();
  Text& text = o.AddComponent<Text>();
  TimerText& clock = o.AddComponent<TimerText>();
  w.Step();
  clock.SetTime(10);
  clock.Run();
  w.RunFor(2.5);
  // Ticks come on whole seconds, so 2.5 s add 2 to the 10. Counting up is the default here, as
  // countUp is not touched.
  EXPECT_EQ(clock.timeValue, 12);
  Time::SetTimeScale(0.0f);
  w.RunFor(3.0);
  EXPECT_EQ(clock.timeValue, 12) << "paused with the game";
  Time::SetTimeScale(1.0f);
  clock.Stop();
  clock.Run();  // a restart must not leave the old tick running beside the new one
  w.RunFor(3.0);
  // One tick gives 12 + 3 = 15; an old one still running beside it would bring the clock to about
  // 18.
  EXPECT_EQ(clock.timeValue, 15);
  clock.Stop();
  w.RunFor(2.0);
  EXPECT_EQ(clock.timeValue, 15);
  EXPECT_EQ(text.text, "00:15");
}

// 3725 is 1 * 3600 + 2 * 60 + 5. With the hour hidden its share is left out, not turned into 62
// minutes. A negative time reads as zero, and 90061 is one day plus 01:01:01.
TEST_F(Widgets, TimerTextShowsTheFieldsItIsAskedFor) {
  struct Case {
    int set;
    bool hour, minute, second;
    const char* text;
  };
  const Case cases[] = {
      {3725, true, true, true, "01:02:05"},  {3725, false, true, true, "02:05"},
      {3725, true, true, false, "01:02"},    {-5, false, true, true, "00:00"},
      {90061, true, true, true, "01:01:01"},  // a day or more is not shown
  };
  GameObject& o = w->CreateGameObject("Clock");
  Text& text = o.AddComponent<Text>();
  TimerText& clock = o.AddComponent<TimerText>();
  w.Step();
  for (const Case& c : cases) {
    clock.showHour = c.hour;
    clock.showMinute = c.minute;
    clock.showSecond = c.second;
    clock.SetTime(c.set);
    EXPECT_EQ(text.text, c.text) << c.set;
  }
  clock.SetTime(50);
  clock.AddTime(-20);
  EXPECT_EQ(clock.timeValue, 30);
}

TEST_F(Widgets, SpritsLoaderCachesAtlasesAndAnswersEmptyForMissingOnes) {
  harness::AssetFolder assets;
  assets.WritePng("UI/Atlas/Icons.png", 64, 32, 0xFF0000FF);
  assets.Write("UI/Atlas/Icons.json", R"({ "sprites": [ { "name": "a", "rect": [0, 0, 32, 32] },
                                                        { "name": "b", "rect": [32, 0, 32, 32] } ] })");
  // The cache is static and outlives a test, so it is emptied first to make this load come from
  // the files just written.
  SpritsLoader::spritAtlass.clear();
  Sprite b = SpritsLoader::LoadSprite("UI/Atlas/Icons", "b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b.name(), "b");
  // A known atlas without that sprite gives an empty sprite, the same answer as an atlas that does
  // not exist.
  EXPECT_FALSE(SpritsLoader::LoadSprite("UI/Atlas/Icons", "nope"));
  // Still there after the resource cache forgets it.
  Resources::Clear();
  EXPECT_TRUE(SpritsLoader::LoadSprite("UI/Atlas/Icons", "a"));
  EXPECT_FALSE(SpritsLoader::LoadSprite("UI/Atlas/Missing", "a"));
  // Only Icons is counted: the failed lookup of Missing must leave no entry behind.
  EXPECT_EQ(SpritsLoader::spritAtlass.size(), 1u);
  // Emptied again so that later tests do not find an atlas belonging to this test's folder.
  SpritsLoader::spritAtlass.clear();
}

}  // namespace
