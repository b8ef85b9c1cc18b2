#include "engine/core/WindowReports.h"

#include <SDL_video.h>

#include "engine/core/World.h"

namespace engine {

void WindowReports::OnWindowEvent(uint8_t event) {
  switch (event) {
    // A window that has the focus is on screen, whatever the minimise event before it said.
    case SDL_WINDOWEVENT_FOCUS_GAINED: Apply(true, false); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Apply(false, minimised_); break;
    case SDL_WINDOWEVENT_MINIMIZED: Apply(focused_, true); break;
    // Back from the taskbar as a normal or a maximised window.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: Apply(focused_, false); break;
    default: break;
  }
}

void WindowReports::Apply(bool focused, bool minimised) {
  const bool wasFocused = focused_ && !minimised_, wasPaused = minimised_;
  const bool nowFocused = focused && !minimised, nowPaused = minimised;
  focused_ = focused;
  minimised_ = minimised;
  // Leaving: the game saves while it still runs, then stops. Coming back: it runs, then hears of it.
  if (wasFocused && !nowFocused) world_.ReportFocus(false);
  if (!wasPaused && nowPaused) world_.ReportPause(true);
  if (wasPaused && !nowPaused) world_.ReportPause(false);
  if (!wasFocused && nowFocused) world_.ReportFocus(true);
}

bool IsFullscreenKey(SDL_Keycode key, uint16_t mod, bool repeat) {
  if (repeat) return false;
  if (key == SDLK_F11) return true;
  // Alt alone: Ctrl+Alt+Enter or Alt+Shift+Enter may mean something else to the desktop.
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return enter && (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI));
}

}  // namespace engine
