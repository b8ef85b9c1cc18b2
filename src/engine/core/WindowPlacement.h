#pragma once
// Where the game window opens: the size, position and fullscreen state the player left it in, kept
// in a small file in the data folder, and the checks that keep a stale or broken record (a display
// unplugged since, a hand-edited file) from putting the window out of reach.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
  WindowRect rect;  // the windowed geometry, kept while fullscreen for the way back
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The file's name in the data folder.
inline constexpr const char* kWindowPlacementFile = "window.json";

// The placement to open with: the saved one when its size is usable and enough of it lies on one of
// `displays` to be grabbed, otherwise `fallback` (the default centred window). `rejected` says why
// a saved placement was passed over and stays empty when it was used or there was none.
WindowPlacement ChooseWindowPlacement(const std::optional<WindowPlacement>& saved,
                                      const std::vector<WindowRect>& displays, const WindowPlacement& fallback,
                                      std::string* rejected);

// The saved placement, or nothing: no file (a first start) leaves `error` empty; a file that cannot
// be read or is not a placement says why in it.
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path, std::string* error);

// Writes the placement whole or not at all (a new file renamed over the old one). False, with the
// reason in `error`, when it could not.
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement, std::string* error);

}  // namespace engine
