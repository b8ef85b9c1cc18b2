#include "engine/render/StretchCache.h"

#include <SDL.h>

#include "engine/resources/Texture.h"

namespace engine {

namespace {
// Frames an entry outlives its last draw: long enough for a panel shown again soon, short enough
// that sizes a tween went through do not pile up.
constexpr uint64_t kKeepFrames = 120;
}  // namespace

size_t StretchCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uintptr_t>{}(k.id);
  for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

SDL_Texture* StretchCache::Find(SDL_Renderer* renderer, SDL_Texture* src, const SDL_Rect& from, int w, int h) {
  if (renderer != renderer_) {
    // Stretches made by another renderer are released with it (Texture::ReleaseRenderer).
    entries_.clear();
    renderer_ = renderer;
  }
  // A texture is known by a number stamped on it, not by its address, which a new texture may reuse.
  auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(src));
  if (id == 0) {
    id = nextId_++;
    SDL_SetTextureUserData(src, reinterpret_cast<void*>(id));
  }
  auto [it, added] = entries_.try_emplace(Key{id, from.x, from.y, from.w, from.h, w, h});
  Entry& e = it->second;
  const bool seenBefore = !added && e.lastUsed < frame_;
  e.lastUsed = frame_;
  if (!e.stretched && seenBefore) e.stretched = Make(renderer, src, from, w, h);
  return e.stretched ? e.stretched->Upload(renderer) : nullptr;
}

void StretchCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  std::erase_if(entries_, [this](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame_; });
}

std::shared_ptr<Texture> StretchCache::Make(SDL_Renderer* renderer, SDL_Texture* src, const SDL_Rect& from, int w, int h) {
  Uint32 format = 0;
  if (SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr) != 0 || SDL_BITSPERPIXEL(format) != 32) return nullptr;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!pixels) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  bool ok = target && SDL_SetRenderTarget(renderer, target) == 0;
  if (ok) {
    // The stretch the renderer makes before blending: the source as it is, unblended and untinted.
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(src, &blend);
    SDL_GetTextureColorMod(src, &r, &g, &b);
    SDL_GetTextureAlphaMod(src, &a);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    ok = SDL_RenderCopy(renderer, src, &from, nullptr) == 0 &&
         SDL_RenderReadPixels(renderer, nullptr, format, pixels->pixels, pixels->pitch) == 0;
    SDL_SetTextureBlendMode(src, blend);
    SDL_SetTextureColorMod(src, r, g, b);
    SDL_SetTextureAlphaMod(src, a);
    SDL_SetRenderTarget(renderer, before);
  }
  if (target) SDL_DestroyTexture(target);
  if (!ok) {
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  return std::make_shared<Texture>(pixels, "stretch");
}

}  // namespace engine
