// Touches and the mouse button as game code reads them, from scripted touches and SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "harness/Fingers.h"

using namespace engine;

namespace {

struct Seen {
  int count;
  TouchPhase phase;
  glm::vec2 position;
  bool down, held, up;
};

// Reads touch 0 even when no finger is down, so phase and position mean something only with a
// count above 0.
Seen Look() {
  Touch t = Input::GetTouch(0);
  return {Input::touchCount(), t.phase, t.position, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
          Input::GetMouseButtonUp(0)};
}

TEST(Input, AScriptedDragGoesThroughEveryPhaseAndTheMouseButtonFollows) {
  harness::TestWorld w;
  InputSystem& in = harness::Fingers(w);
  const float f = 1.0f / 60.0f;
  double t0 = w->time().unscaledTime;
  // Events fall due on frame boundaries, f apart: Down on the first step, Move on the second, Up
  // on the fourth. Nothing is due on the third, which is what makes the touch Stationary there.
  in.Script(t0 + f, PointerAction::Down, 0, {100, 200});
  in.Script(t0 + 2 * f, PointerAction::Move, 0, {110, 230});
  in.Script(t0 + 4 * f, PointerAction::Up, 0, {120, 240});
  struct Expect {
    int count;
    TouchPhase phase;
    glm::vec2 position;
    bool down, held, up;
  };
  const Expect frames[] = {
      {1, TouchPhase::Began, {100, 200}, true, true, false},
      {1, TouchPhase::Moved, {110, 230}, false, true, false},
      {1, TouchPhase::Stationary, {110, 230}, false, true, false},
      {1, TouchPhase::Ended, {120, 240}, false, false, true},
      {0, TouchPhase::Began, {0, 0}, false, false, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    w.Step();
    Seen s = Look();
    const Expect& e = frames[i];
    SCOPED_TRACE(testing::Message() << "frame " << i);
    EXPECT_EQ(s.count, e.count);
    // The last row has no touch, so its phase and position are fillers and are not compared.
    if (e.count > 0) {
      EXPECT_EQ(s.phase, e.phase);
      EXPECT_EQ(s.position, e.position);
    }
    EXPECT_EQ(s.down, e.down);
    EXPECT_EQ(s.held, e.held);
    EXPECT_EQ(s.up, e.up);
  }
  // The mouse position stays where the finger lifted, even a frame after the touch has gone.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(120, 240, 0));
}

// Scripted fingers 7 and 9 are read back as ids 0 and 1, so the numbers given to Script are not
// the ones game code sees.
TEST(Input, TwoFingersGetTheirOwnIdsAndAReleasedIdIsReused) {
  harness::TestWorld w;
  InputSystem& in = harness::Fingers(w);
  double t = w->time().unscaledTime;
  in.Script(t, PointerAction::Down, 7, {10, 10});
  in.Script(t, PointerAction::Down, 9, {20, 20});
  w.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  in.Script(w->time().unscaledTime, PointerAction::Up, 7, {10, 10});
  // Two frames are needed: the released touch is still counted in the frame that reports it as
  // Ended, and is gone in the next.
  w.Step(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the first finger is up";
  in.Script(w->time().unscaledTime, PointerAction::Down, 3, {30, 30});
  w.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // The new finger takes the freed id 0 but comes second in the list, so a touch's index and its
  // fingerId can differ.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST(Input, SdlMouseEventsArriveInScreenPixelsFromTheBottom) {
  harness::TestWorld w;
  // Called for its effect: it adds the event and input systems to the world before anything is
  // dispatched.
  harness::Fingers(w);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 300;  // from the top
  w->DispatchEvent(e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  w->DispatchEvent(e);
  SDL_Event copy{};  // SDL's mouse copy of a touch is not a second finger
  copy.type = SDL_MOUSEBUTTONDOWN;
  copy.button.which = SDL_TOUCH_MOUSEID;
  copy.button.button = SDL_BUTTON_LEFT;
  w->DispatchEvent(copy);
  w.Step();
  // Three button presses were dispatched, yet only the left one counts as a touch; the right one
  // shows up as mouse button 1 alone.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, Screen::height - 300));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

// Escape and a phone's back button are the back key, down for one frame; the key's auto-repeat and
// other keys are not.
TEST(Input, TheBackKeyIsDownForTheFrameAfterItsPress) {
  harness::TestWorld w;
  harness::Fingers(w);
  auto press = [&](SDL_Keycode sym, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    w->DispatchEvent(e);
  };
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    press(sym, false);
    w.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << sym;
    // No key-up is sent. The held key's repeat and a space arrive before the second frame, so the
    // check shows that neither of them renews the press.
    press(sym, true);
    press(SDLK_SPACE, false);
    w.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << sym;
  }
}

}  // namespace
