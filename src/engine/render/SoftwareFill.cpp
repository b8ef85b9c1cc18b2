#include "engine/render/SoftwareFill.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Four pixels of four channels, as bytes and widened to 16 bits for the products.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Lanes __attribute__((vector_size(32)));

}  // namespace

bool BlendFillSurface(SDL_Surface& surface, SDL_Color color) {
  const Uint32 format = surface.format->format;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
  // Byte order in memory of a 32-bit pixel on a little-endian machine: B, G, R, A (or unused).
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixel bytes are read in little-endian order");
  const uint16_t inva = static_cast<uint16_t>(255 - color.a);
  auto premul = [&](uint8_t v) { return static_cast<uint16_t>(v * color.a / 255); };
  const uint16_t keep[4] = {inva, inva, inva, static_cast<uint16_t>(alpha ? inva : 255)};
  const uint16_t add[4] = {premul(color.b), premul(color.g), premul(color.r), static_cast<uint16_t>(alpha ? color.a : 0)};
  Lanes mul, plus;
  for (int i = 0; i < 16; ++i) {
    mul[i] = keep[i % 4];
    plus[i] = add[i % 4];
  }
  // Without alpha the fourth byte is kept as it is: times 255, over 255.
  const int width = surface.w;
  for (int y = 0; y < surface.h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(surface.pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      uint8_t* p = row + x * 4;
      Bytes b;
      std::memcpy(&b, p, sizeof b);
      Lanes v = __builtin_convertvector(b, Lanes) * mul;
      v = ((v + 1 + (v >> 8)) >> 8) + plus;  // v / 255 truncated: exact for every product of two bytes
      b = __builtin_convertvector(v, Bytes);
      std::memcpy(p, &b, sizeof b);
    }
    for (; x < width; ++x) {
      uint8_t* p = row + x * 4;
      for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(p[i] * keep[i] / 255 + add[i]);
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  return true;
}

bool BlendFillOutput(SDL_Renderer* renderer, SDL_Color color) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return false;
  // The viewport, in the output's pixels, must be all of it.
  SDL_Rect viewport;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetScale(renderer, &sx, &sy);
  const auto px = [](int v, float s) { return static_cast<int>(static_cast<float>(v) * s + 0.5f); };
  if (px(viewport.x, sx) != 0 || px(viewport.y, sy) != 0 || px(viewport.w, sx) != surface->w ||
      px(viewport.h, sy) != surface->h) {
    return false;
  }
  // What was queued before must reach the pixels first.
  SDL_RenderFlush(renderer);
  return BlendFillSurface(*surface, color);
}

}  // namespace engine
