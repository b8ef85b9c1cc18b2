#pragma once
// Sprites drawn at another size than their pixels. The software renderer stretches such a copy into
// a fresh surface on every draw; here the stretch is made once, by the renderer itself so the pixels
// are the same, and kept while it is drawn. An entry left undrawn for a while is dropped, and a size
// seen in one frame only (a tween passing through) is never kept.
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

class StretchCache {
 public:
  // The copy of `src` (part `from` of it) stretched to w × h, or nullptr when it is not kept (yet).
  SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* src, const SDL_Rect& from, int w, int h);
  // Once a frame: forgets what has not been drawn lately.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    uintptr_t id;
    int x, y, sw, sh, w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::shared_ptr<Texture> stretched;
    uint64_t lastUsed = 0;
  };
  std::shared_ptr<Texture> Make(SDL_Renderer* renderer, SDL_Texture* src, const SDL_Rect& from, int w, int h);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 1;
  uintptr_t nextId_ = 1;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
