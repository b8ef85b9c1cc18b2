#pragma once
// What the desktop window's state means to the game. A minimised window is a phone app sent home:
// it loses the focus (the game saves and stops its timers), then it is paused (the world stands still
// and is silent). Restored, it comes back the other way round: resumed, then focused (the offline
// reward is reckoned). A window that is only unfocused, under another one, plays on, as a phone app
// under a notification does.
#include <SDL_keycode.h>

#include <cstdint>

namespace engine {

class World;

class WindowReports {
 public:
  explicit WindowReports(World& world) : world_(world) {}
  // An SDL window event id (SDL_WINDOWEVENT_MINIMIZED, ..._FOCUS_GAINED, ...); others are ignored.
  void OnWindowEvent(uint8_t event);
  bool minimised() const { return minimised_; }

 private:
  void Apply(bool focused, bool minimised);

  World& world_;
  bool focused_ = true;
  bool minimised_ = false;
};

// F11, or Alt with Enter, switches between the window and fullscreen; a held key does not repeat it.
bool IsFullscreenKey(SDL_Keycode key, uint16_t mod, bool repeat);

}  // namespace engine
