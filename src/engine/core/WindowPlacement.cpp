/*
 * Stores the window's geometry as JSON and decides whether a stored one can still be used.
 * LoadWindowPlacement checks only the form of the file and clamps its numbers; whether the size
 * and position make sense is left to ChooseWindowPlacement, which needs the current displays.
 * SaveWindowPlacement goes through a second file, so a write that fails leaves the old record in
 * place.
 */
#include "engine/core/WindowPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
// Below this a window shows nothing one can use; above it no display or X server goes.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
// How much of the window must lie on one display for the player to see and grab it.
constexpr int kReach = 100;

// Measures the overlap on each axis, which is negative when the two lie apart. On a display 1920
// wide at x 0, a window 1280 wide at x 1850 overlaps by 1920 - 1850 = 70, less than kReach, so it
// is out of reach.
bool Reachable(const WindowRect& r, const WindowRect& d) {
  const int64_t w = std::min<int64_t>(int64_t{r.x} + r.w, int64_t{d.x} + d.w) - std::max(r.x, d.x);
  const int64_t h = std::min<int64_t>(int64_t{r.y} + r.h, int64_t{d.y} + d.h) - std::max(r.y, d.y);
  return w >= std::min(kReach, r.w) && h >= std::min(kReach, r.h);
}
}  // namespace

WindowPlacement ChooseWindowPlacement(const std::optional<WindowPlacement>& saved,
                                      const std::vector<WindowRect>& displays, const WindowPlacement& fallback,
                                      std::string* rejected) {
  if (rejected) rejected->clear();
  if (!saved) return fallback;
  const WindowRect& r = saved->rect;
  std::string why;
  if (r.w < kMinSide || r.h < kMinSide || r.w > kMaxSide || r.h > kMaxSide) {
    why = fmt::format("a size of {} x {} is not usable", r.w, r.h);
  } else if (std::none_of(displays.begin(), displays.end(), [&r](const WindowRect& d) { return Reachable(r, d); })) {
    why = fmt::format("{} x {} at ({}, {}) lies off every display", r.w, r.h, r.x, r.y);
  } else {
    return *saved;
  }
  if (rejected) *rejected = why;
  return fallback;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path, std::string* error) {
  if (error) error->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && error) *error = "the file cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "it is not JSON";
    return std::nullopt;
  }
  // contains is false for anything but an object, so the lookup after it runs only on a key that
  // is there.
  auto whole = [&j](const char* key) { return j.contains(key) && j[key].is_number_integer(); };
  if (!j.is_object() || !whole("x") || !whole("y") || !whole("width") || !whole("height") ||
      (j.contains("fullscreen") && !j["fullscreen"].is_boolean())) {
    if (error) *error = "it is not a window placement (x, y, width and height as whole numbers)";
    return std::nullopt;
  }
  // Numbers beyond an int are as unusable as a negative size: clamp them into range and let the
  // size check reject them.
  auto number = [&j](const char* key) {
    // A width of 5000000000 becomes 1073741824, which is still above kMaxSide and so is turned
    // down later.
    const auto v = j[key].get<int64_t>();
    return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
  };
  WindowPlacement p;
  p.rect = {number("x"), number("y"), number("width"), number("height")};
  p.fullscreen = j.value("fullscreen", false);
  return p;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement, std::string* error) {
  const nlohmann::json j = {{"x", placement.rect.x},          {"y", placement.rect.y},
                            {"width", placement.rect.w},      {"height", placement.rect.h},
                            {"fullscreen", placement.fullscreen}};
  const std::string fresh = path + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    // Flushing here brings a full disk to light before the rename, while the old file is still
    // untouched.
    out.flush();
    if (!out) {
      if (error) *error = fmt::format("{} could not be written", fresh);
      std::error_code ec;
      std::filesystem::remove(fresh, ec);
      return false;
    }
  }
  // The block above has closed the stream, which some platforms require before a file can be
  // renamed.
  std::error_code ec;
  std::filesystem::rename(fresh, path, ec);
  if (ec) {
    if (error) *error = fmt::format("{} could not replace {}: {}", fresh, path, ec.message());
    std::filesystem::remove(fresh, ec);
    return false;
  }
  return true;
}

}  // namespace engine
