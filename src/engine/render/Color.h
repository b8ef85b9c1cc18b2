/*
 * Holds a colour as four floats and converts it at the borders: bytes and JSON on the way in, SDL
 * bytes and JSON on the way out. The constructors and the product leave channels unclamped; ToSDL
 * is where they are forced into range.
 */
#pragma once
// An RGBA colour with float channels in 0..1. Files write it as [r, g, b, a] or "#RRGGBB[AA]".
#include <SDL_pixels.h>

#include <algorithm>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    // Outside 0..1 the result stays at x or y instead of overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;

  SDL_Color ToSDL() const {
    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    auto c = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{c(r), c(g), c(b), c(a)};
  }
};

void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

}  // namespace engine
