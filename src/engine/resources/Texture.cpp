/*
 * Keeps an image as pixels in memory plus a copy on one renderer, and puts off the costly steps
 * until they are needed. Load reads just the size of a PNG; surface() decodes it on first request,
 * and Upload() calls that before making the renderer's copy. Other formats are decoded at load. A
 * process-wide list of uploaded textures lets ReleaseRenderer drop the copies of one renderer,
 * which must happen before that renderer is destroyed, since SDL frees its textures with it.
 */
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Textures that hold a GPU copy, so a closing renderer can release them.
std::vector<Texture*>& Uploaded() {
  // Holds plain pointers, so a texture has to leave the list before it dies; Release, called by
  // the destructor, sees to that.
  static std::vector<Texture*> list;
  return list;
}

void EnsureImageLib() {
  // The static's initializer runs once per process, so a failed start is logged once and not tried
  // again.
  static bool done = [] {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Error("PNG support could not start: {}", IMG_GetError());
    return true;
  }();
  (void)done;
}

// The size from a PNG's header (signature, then the IHDR chunk); false when it is not a PNG.
enum class Header { kPng, kOther, kUnreadable };
Header ReadPngSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Header::kUnreadable;
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  if (in.gcount() == 0) return Header::kUnreadable;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes and the chunk length 4, so the chunk type sits at 12, width at 16
  // and height at 20. A shorter file counts as kOther and is left to the full decoder.
  if (in.gcount() < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
    return Header::kOther;
  }
  auto be32 = [](const unsigned char* p) {
    // Big-endian: bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  const uint32_t w = be32(b + 16), h = be32(b + 20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return Header::kOther;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return Header::kPng;
}

// Any image SDL_image reads, in the one pixel layout every texture uses (reads and tests stay simple).
bool AllOpaque(SDL_Surface& s) {
  if (!s.format->Amask) return true;
  // Without access to the pixels the answer is false, the cautious one: the texture is treated as
  // translucent.
  if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s.h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
    for (int x = 0; x < s.w && opaque; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
      // The first pixel with alpha below full ends both loops; only an opaque image is read to its
      // end.
      opaque = (pixel & s.format->Amask) == s.format->Amask;
    }
  }
  if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
  return opaque;
}

SDL_Surface* Decode(const std::string& file) {
  EnsureImageLib();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Error("Image {} could not be read: {}", file, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) Log::Error("Image {} could not be converted: {}", file, SDL_GetError());
  return rgba;
}
}  // namespace

// Takes ownership of the surface, which the destructor frees.
Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Texture::Texture(std::string file, std::string name, int width, int height)
    : file_(std::move(file)), name_(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() {
  Release();
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, const uint8_t* rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Texture {} ({}x{}) could not be made: {}", name, width, height, SDL_GetError());
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the surface's pitch may be wider than width * 4, while the source
    // rows are packed without gaps.
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
  }
  return std::make_shared<Texture>(s, std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& file, std::string name) {
  int w = 0, h = 0;
  switch (ReadPngSize(file, w, h)) {
    case Header::kPng:
      // A PNG with a sound header but damaged pixel data passes here and fails at the first
      // surface() call.
      return std::shared_ptr<Texture>(new Texture(file, std::move(name), w, h));
    case Header::kUnreadable:
      Log::Error("Image {} could not be read: the file cannot be opened or is empty", file);
      return nullptr;
    case Header::kOther:
      break;
  }
  // Not a PNG we can size from its header: decode now, so a bad file still fails here.
  SDL_Surface* s = Decode(file);
  return s ? std::make_shared<Texture>(s, std::move(name)) : nullptr;
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && !file_.empty()) {
    surface_ = Decode(file_);
    file_.clear();  // tried once: a file that fails logs once and then draws as nothing
    // Callers may already have used the header's size, so pixels of another size are dropped
    // rather than drawn.
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
      Log::Error("Image {} is {}x{}, not the {}x{} its header gave", name_, surface_->w, surface_->h, width_, height_);
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return surface_;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (gpu_ && owner_ == renderer) return gpu_;
  // Fetched before Release, so when there are no pixels a copy on another renderer survives.
  SDL_Surface* pixels = surface();
  if (!pixels) return nullptr;
  Release();
  gpu_ = SDL_CreateTextureFromSurface(renderer, pixels);
  // gpu_ stays null here, so the next call tries again.
  if (!gpu_) {
    Log::Error("Texture {} could not be uploaded: {}", name_, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
  opaque_ = AllOpaque(*pixels);
  owner_ = renderer;
  Uploaded().push_back(this);
  return gpu_;
}

void Texture::Release() {
  if (!gpu_) return;
  SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  owner_ = nullptr;
  auto& list = Uploaded();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
  auto& list = Uploaded();
  // Release erases the entry from this same list; walking backwards keeps the indices still to
  // come valid.
  for (size_t i = list.size(); i-- > 0;) {
    if (i < list.size() && list[i]->owner_ == renderer) list[i]->Release();
  }
}

}  // namespace engine
