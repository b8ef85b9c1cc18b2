/*
 * Owns image pixels in memory and uploads them to a renderer on demand. Load and FromPixels both
 * produce RGBA32 surfaces, and Upload makes one GPU copy at a time, listed in Uploaded until
 * Release drops it. ReleaseRenderer walks that list, and must run before its renderer is
 * destroyed, because SDL frees a renderer's textures along with it.
 */
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Textures that hold a GPU copy, so a closing renderer can release them.
std::vector<Texture*>& Uploaded() {
  static std::vector<Texture*> list;
  return list;
}

void EnsureImageLib() {
  // A static initialiser runs once; a failure is logged and not tried again.
  static bool done = [] {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Error("PNG support could not start: {}", IMG_GetError());
    return true;
  }();
  (void)done;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Texture::~Texture() {
  // Also takes this texture off the Uploaded list, which would otherwise keep a dangling pointer.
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
    // Copied row by row because the surface's pitch may be wider than width * 4 bytes.
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
  }
  return std::make_shared<Texture>(s, std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& file, std::string name) {
  EnsureImageLib();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Error("Image {} could not be read: {}", file, IMG_GetError());
    return nullptr;
  }
  // One pixel layout for every texture keeps reads (and tests) simple.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    Log::Error("Image {} could not be converted: {}", file, SDL_GetError());
    return nullptr;
  }
  return std::make_shared<Texture>(rgba, std::move(name));
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (!surface_ || !renderer) return nullptr;
  // The copy is reused as it is, so changes made to the surface after the upload do not show in
  // it.
  if (gpu_ && owner_ == renderer) return gpu_;
  // A copy made by another renderer cannot be used here, so it is dropped first.
  Release();
  gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!gpu_) {
    Log::Error("Texture {} could not be uploaded: {}", name_, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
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
  // Release erases the entry from this same list; going backwards keeps the indices still to be
  // visited valid.
  for (size_t i = list.size(); i-- > 0;) {
    if (i < list.size() && list[i]->owner_ == renderer) list[i]->Release();
  }
}

}  // namespace engine
