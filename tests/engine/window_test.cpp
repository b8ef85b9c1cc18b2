// The desktop window: it opens where the player left it unless that place is gone or the record is
// broken, switches to fullscreen and back on its keys, and shows the portrait frame letterboxed in a
// window of any shape, with touches landing where they are drawn. Windows here are SDL's dummy ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/WindowPlacement.h"
#include "engine/core/WindowReports.h"
#include "engine/input/Input.h"
#include "harness/Offscreen.h"
#include "harness/TempDir.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// The temporary stream closes at the end of the statement, so the whole text is on disk before the
// next line reads the file. Opening truncates, so a later record fully replaces an earlier one,
// and binary mode keeps the bytes exactly as given.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Reads the place back from SDL rather than from the display object, so the tests compare what the
// window really has with what the record asked for.
WindowRect Position(SDL_Window* w) {
  WindowRect r;
  SDL_GetWindowPosition(w, &r.x, &r.y);
  SDL_GetWindowSize(w, &r.w, &r.h);
  return r;
}

}  // namespace

TEST(WindowPlacement, ASavedPlaceIsUsedOnlyWhereThePlayerCanReachIt) {
  // Two screens side by side: the first covers x from 0 to 1919, the second from 1920 to 3199.
  const std::vector<WindowRect> desk = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  // Differs from every saved place below, so comparing the result shows which of the two was
  // chosen.
  const WindowPlacement fallback{{660, 40, 560, 1000}, false};
  // Overlapping a display is not enough by itself. The sliver runs from x = -480 to 20, which
  // leaves 20 pixels on the first display, and it is refused. The corner case starts at 1800, 900
  // and keeps 120 x 180 pixels on the first display, and it is accepted.
  struct Case {
    const char* name;
    std::vector<WindowRect> displays;
    WindowPlacement saved;
    bool used;
    const char* why;  // what the rejection says
  } cases[] = {
      {"on the first display", desk, {{100, 100, 600, 1000}, false}, true, ""},
      {"fullscreen on the second", desk, {{2200, 50, 500, 900}, true}, true, ""},
      {"mostly off, a corner to grab", desk, {{1800, 900, 500, 900}, false}, true, ""},
      {"a sliver beside the desk", desk, {{-480, 100, 500, 800}, false}, false, "lies off every display"},
      {"far away", desk, {{50000, 50000, 500, 800}, false}, false, "lies off every display"},
      {"its display unplugged", {desk[0]}, {{2200, 50, 500, 900}, false}, false, "lies off every display"},
      {"no display at all", {}, {{100, 100, 600, 1000}, false}, false, "lies off every display"},
      {"no width", desk, {{100, 100, 0, 800}, false}, false, "a size of 0 x 800 is not usable"},
      {"negative height", desk, {{100, 100, 500, -800}, false}, false, "a size of 500 x -800 is not usable"},
      {"too tiny to use", desk, {{100, 100, 40, 60}, false}, false, "is not usable"},
      {"huge", desk, {{0, 0, 100000, 800}, false}, false, "is not usable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const WindowPlacement chosen = ChooseWindowPlacement(c.saved, c.displays, fallback, &why);
    // An accepted record must come back whole, its fullscreen flag included; a refused one gives
    // the fallback whole, never a mix of the two.
    EXPECT_EQ(chosen, c.used ? c.saved : fallback);
    if (c.used) {
      EXPECT_EQ(why, "");
    } else {
      // Matched as a part of the message, so a case may name just the words it cares about.
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
  // Starts non-empty to prove that the call clears the message itself when there is no record.
  std::string why = "stale";
  EXPECT_EQ(ChooseWindowPlacement(std::nullopt, desk, fallback, &why), fallback);
  EXPECT_EQ(why, "") << "a first start has nothing to complain about";
}

TEST(WindowPlacement, TheFileRoundTripsAndABrokenOneIsNamedAndPassedOver) {
  harness::TempDir dir;
  const auto file = dir.path / kWindowPlacementFile;
  std::string error = "stale";
  EXPECT_EQ(LoadWindowPlacement(file.string(), &error), std::nullopt);
  EXPECT_EQ(error, "") << "no file is a first start";

  // The negative x and the set flag are there because a lost sign or a flag left at its default
  // would show in the comparison.
  const WindowPlacement p{{-300, 25, 610, 1084}, true};
  ASSERT_TRUE(SaveWindowPlacement(file.string(), p, &error)) << error;
  EXPECT_EQ(LoadWindowPlacement(file.string(), &error), p);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "the new file replaced the old one";

  // The fullscreen key may be absent, and the window then counts as not fullscreen.
  Write(file, R"({"x": 1, "y": 2, "width": 500, "height": 800})");
  EXPECT_EQ(LoadWindowPlacement(file.string(), &error), (WindowPlacement{{1, 2, 500, 800}, false}));
  // A number beyond any window stays a number the size check turns down.
  Write(file, R"({"x": 1, "y": 2, "width": 99999999999999, "height": 800})");
  // Loading succeeds although the width does not fit in 32 bits: the loader judges the form of the
  // record, and ChooseWindowPlacement judges whether its numbers make sense.
  const auto huge = LoadWindowPlacement(file.string(), &error);
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(ChooseWindowPlacement(huge, {{0, 0, 1920, 1080}}, {}, &error), WindowPlacement{});

  // Each text fails at loading, be it cut short, of the wrong top-level type, missing a field or
  // holding a wrong value type. The last one shows that the optional fullscreen key must still be
  // a boolean when present.
  for (const char* broken : {"", "{\"x\": 1, \"y\"", "[1, 2, 500, 800]", "null",
                             R"({"x": 1, "y": 2, "width": "500", "height": 800})",
                             R"({"x": 1.5, "y": 2, "width": 500, "height": 800})", R"({"x": 1, "y": 2, "width": 500})",
                             R"({"x": 1, "y": 2, "width": 500, "height": 800, "fullscreen": "yes"})"}) {
    SCOPED_TRACE(broken);
    Write(file, broken);
    EXPECT_EQ(LoadWindowPlacement(file.string(), &error), std::nullopt);
    EXPECT_NE(error, "");
  }
  // The folder "gone" is never created, so the write has nowhere to go and must report failure
  // with a message.
  EXPECT_FALSE(SaveWindowPlacement((dir.path / "gone" / kWindowPlacementFile).string(), p, &error));
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
}

TEST(WindowPlacement, AWindowOpensWhereItWasLeftAndFullscreenIsKeptWithIt) {
  ASSERT_TRUE(harness::DummyVideo());
  harness::TempDir dir;
  const std::string file = (dir.path / kWindowPlacementFile).string();
  Write(file, R"({"x": 100, "y": 50, "width": 500, "height": 700})");
  {
    // The block ends this world before the next one opens the same file, as a restart of the game
    // would.
    harness::TestWorld world;
    auto& display = world->AddSystem<Display>();
    ASSERT_TRUE(display.Open(false, "test", file));
    EXPECT_EQ(Position(display.window()), (WindowRect{100, 50, 500, 700}));
    display.ToggleFullscreen();
    EXPECT_TRUE(display.fullscreen());
    // The desktop fullscreen value contains the plain fullscreen bit, so a non-zero result here
    // means either kind. The check after leaving fullscreen therefore tests the plain bit alone.
    EXPECT_TRUE(SDL_GetWindowFlags(display.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Saved while fullscreen, yet the record must hold the windowed rectangle of 500 x 700 and not
    // the size of the screen; otherwise there would be nothing to return to.
    display.SavePlacement();
  }
  std::string error;
  EXPECT_EQ(LoadWindowPlacement(file, &error), (WindowPlacement{{100, 50, 500, 700}, true}));
  {
    harness::TestWorld world;
    auto& display = world->AddSystem<Display>();
    ASSERT_TRUE(display.Open(false, "test", file));
    EXPECT_TRUE(SDL_GetWindowFlags(display.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    display.ToggleFullscreen();
    EXPECT_FALSE(SDL_GetWindowFlags(display.window()) & SDL_WINDOW_FULLSCREEN);
    // This window started fullscreen, so the rectangle it returns to can come just from the
    // record.
    EXPECT_EQ(Position(display.window()), (WindowRect{100, 50, 500, 700}));
  }
}

TEST(WindowPlacement, AnUnusableRecordOpensTheDefaultWindowWithOneLineAndIsReplaced) {
  ASSERT_TRUE(harness::DummyVideo());
  harness::TempDir dir;
  const std::string file = (dir.path / kWindowPlacementFile).string();
  // Holds the rectangle from the first record, which the later ones are compared with.
  std::optional<WindowRect> centred;
  for (const char* record : {R"({"x": 50000, "y": 50000, "width": 500, "height": 700})", "{\"x\": 10, garbage",
                             R"({"x": 100, "y": 50, "width": 0, "height": 700})"}) {
    SCOPED_TRACE(record);
    Write(file, record);
    // Must exist before Open, which writes the line counted below.
    LogCapture log;
    harness::TestWorld world;
    auto& display = world->AddSystem<Display>();
    ASSERT_TRUE(display.Open(false, "test", file));
    EXPECT_EQ(log.Count("Window placement in " + file + " ignored"), 1);
    const WindowRect r = Position(display.window());
    if (!centred) centred = r;
    EXPECT_EQ(r, *centred) << "each time the same default window";
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    // Halving whole numbers rounds down, so the two centres may differ by one pixel.
    EXPECT_NEAR(r.x + r.w / 2, bounds.x + bounds.w / 2, 1);
    EXPECT_LE(r.h, bounds.h);
    // Overwrites the unusable record, so the next start would find a good one and have nothing to
    // report.
    display.SavePlacement();
    std::string error;
    EXPECT_EQ(LoadWindowPlacement(file, &error), (WindowPlacement{r, false})) << error;
  }
}

TEST(Window, F11OrAltEnterSwitchesFullscreen) {
  struct Case {
    SDL_Keycode key;
    // A mask of modifier bits. Num Lock beside Alt changes nothing, while Ctrl or Shift beside it
    // makes a different shortcut.
    uint16_t mod;
    // A held key sends repeats, which would flip the window back and forth if they counted.
    bool repeat;
    bool toggles;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, false, true},       {SDLK_RETURN, KMOD_LALT, false, true},
      {SDLK_RETURN, KMOD_RALT, false, true},    {SDLK_KP_ENTER, KMOD_LALT, false, true},
      {SDLK_RETURN, KMOD_LALT | KMOD_NUM, false, true},
      {SDLK_F11, KMOD_NONE, true, false},       {SDLK_RETURN, KMOD_LALT, true, false},
      {SDLK_RETURN, KMOD_NONE, false, false},   {SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, false, false},
      {SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT, false, false}, {SDLK_F10, KMOD_NONE, false, false},
      {SDLK_ESCAPE, KMOD_LALT, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFullscreenKey(c.key, c.mod, c.repeat), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod
                                                                   << (c.repeat ? " held" : "");
  }
}

TEST(Window, TheFrameIsLetterboxedAndATouchLandsWhereItIsDrawn) {
  ASSERT_TRUE(harness::DummyVideo());
  struct Case {
    int w, h;
    float nx, ny;  // the touch, as a fraction of the window
    // SDL measures y down from the top and the frame measures it up from the bottom, so a touch at
    // 0, 0 lands at 0, 1280. For the touch on the bar, 0.1 of 1280 is pixel 128, and (128 - 352) /
    // 0.8 gives x = -280: it is not clamped to the frame.
    glm::vec2 at;  // where it lands on the frame (origin bottom-left)
  } cases[] = {
      {720, 1280, 0.5f, 0.5f, {360, 640}},
      {720, 1280, 0.0f, 0.0f, {0, 1280}},
      // Fullscreen on a 1280 × 1024 screen: scale 0.8, bars 352 pixels wide at the sides.
      {1280, 1024, (352 + 52 * 0.8f) / 1280, 122 * 0.8f / 1024, {52, 1280 - 122}},
      {1280, 1024, 0.5f, 1.0f, {360, 0}},
      {1280, 1024, 0.1f, 0.5f, {-280, 640}},  // on a bar: beside the frame, so nothing is hit
      // A tall, narrow window: bars above and below (scale 0.5, 40 pixels each).
      {360, 720, 0.5f, (40 + 640 * 0.5f) / 720, {360, 640}},
      {360, 720, 0.25f, 40.0f / 720, {180, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.nx << ", " << c.ny);
    const ScreenFit fit = ScreenFit::Of(c.w, c.h);
    // Compares the two aspect ratios by cross-multiplying whole numbers, which avoids rounding:
    // 720 x 1280 matches exactly and has no bars.
    EXPECT_EQ(fit.letterboxed, c.w * Screen::height != c.h * Screen::width);
    SDL_Window* window = SDL_CreateWindow("touch", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    harness::TestWorld world;
    auto& input = world->AddSystem<InputSystem>();
    SDL_Event ev{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = 7;
    // The event carries fractions, so the input system needs this window's size to turn them into
    // pixels; the window must live until the touch has been read.
    ev.tfinger.windowID = SDL_GetWindowID(window);
    ev.tfinger.x = c.nx;
    ev.tfinger.y = c.ny;
    input.OnEvent(ev);
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.GetTouch(0).position.x, c.at.x, 0.6f);
    EXPECT_NEAR(input.GetTouch(0).position.y, c.at.y, 0.6f);
    SDL_DestroyWindow(window);
  }
}

TEST(Window, AFrameReadFromALetterboxedWindowIsTheFrameWithoutItsBars) {
  ASSERT_TRUE(harness::DummyVideo());
  harness::TempDir dir;
  const std::string file = (dir.path / kWindowPlacementFile).string();
  // Much wider than the frame: the scale is 700 / 1280, about 0.547, so the frame is about 394
  // pixels wide with bars of about 303 on each side.
  Write(file, R"({"x": 0, "y": 0, "width": 1000, "height": 700})");
  harness::TestWorld world;
  auto& display = world->AddSystem<Display>();
  ASSERT_TRUE(display.Open(false, "test", file));
  SDL_Renderer* r = display.renderer();
  // The bars black, the frame's left half red and its right half blue.
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  // Clearing covers the whole output, bars included, whereas the rectangles below are given in
  // frame coordinates and stay inside it.
  SDL_RenderClear(r);
  const SDL_Rect left{0, 0, Screen::width / 2, Screen::height}, right{Screen::width / 2, 0, Screen::width / 2, Screen::height};
  SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
  SDL_RenderFillRect(r, &left);
  SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
  SDL_RenderFillRect(r, &right);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(display.ReadPixels(rgba));
  auto pixel = [&rgba](int x, int y) {
    // Four bytes per pixel, in rows of the frame's width and not the window's; alpha is left out
    // of the comparison.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * Display::kWidth + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  for (int y : {0, Screen::height / 2, Screen::height - 1}) {
    // Sampled from the output pixels the frame was drawn to, near its edges too (the renderer's
    // own rounding may leave its outermost column to the bar).
    EXPECT_EQ(pixel(2, y), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(Screen::width / 4, y), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(Screen::width * 3 / 4, y), (std::vector<int>{0, 0, 255}));
    // Mirrors column 2 on the left. At this scale two frame columns are about one output pixel, so
    // a frame read slightly off to either side would pick up black here.
    EXPECT_EQ(pixel(Screen::width - 3, y), (std::vector<int>{0, 0, 255}));
  }
}
