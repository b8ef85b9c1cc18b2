// The renderer's own full-screen dimmer must give SDL's blended fill to the byte, and an opaque
// picture drawn without blending must be told apart from one with any translucent pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/SoftwareFill.h"
#include "engine/resources/Texture.h"

using namespace engine;

namespace {

SDL_Surface* Noise(Uint32 format, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  auto* bytes = static_cast<uint8_t*>(s->pixels);
  for (int i = 0; i < s->pitch * h; ++i) bytes[i] = static_cast<uint8_t>((i * 151) ^ (i >> 2) ^ (i >> 9));
  return s;
}

TEST(SoftwareFill, ADimmerOverTheWholeSurfaceIsSdlsBlendedFillToTheByte) {
  struct Case {
    Uint32 format;
    SDL_Color color;
  };
  const Case cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 51}},        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 51}},
      {SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 128}}, {SDL_PIXELFORMAT_RGB888, {12, 200, 97, 1}},
      {SDL_PIXELFORMAT_ARGB8888, {250, 3, 129, 254}},   {SDL_PIXELFORMAT_RGB888, {255, 0, 255, 180}},
  };
  for (const Case& c : cases) {
    // 37 wide: the last pixels of a row are not a whole group of four.
    SDL_Surface* ours = Noise(c.format, 37, 11);
    SDL_Surface* sdls = Noise(c.format, 37, 11);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(r, nullptr);
    SDL_RenderFlush(r);
    ASSERT_TRUE(BlendFillSurface(*ours, c.color));
    int differing = 0;
    for (int y = 0; y < ours->h; ++y) {
      const auto* a = static_cast<const uint8_t*>(ours->pixels) + y * ours->pitch;
      const auto* b = static_cast<const uint8_t*>(sdls->pixels) + y * sdls->pitch;
      // Without alpha the fourth byte is not part of the picture.
      for (int x = 0; x < ours->w * 4; ++x) differing += (x % 4 != 3 || c.format == SDL_PIXELFORMAT_ARGB8888) && a[x] != b[x];
    }
    EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(c.format) << " alpha " << int(c.color.a);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(BlendFillSurface(*other, {0, 0, 0, 51})) << "only 32-bit surfaces are filled here";
  SDL_FreeSurface(other);
}

TEST(SoftwareFill, APictureIsOpaqueOnlyWhenEveryPixelIs) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  std::vector<uint8_t> rgba(5 * 3 * 4, 255);
  auto full = Texture::FromPixels("full", 5, 3, rgba.data());
  rgba[4 * 7 + 3] = 254;
  auto holed = Texture::FromPixels("holed", 5, 3, rgba.data());
  ASSERT_NE(full->Upload(r), nullptr);
  ASSERT_NE(holed->Upload(r), nullptr);
  EXPECT_TRUE(full->opaque());
  EXPECT_FALSE(holed->opaque());
  full->ReleaseRenderer(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace
