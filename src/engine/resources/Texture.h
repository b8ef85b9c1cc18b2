#pragma once
// Pixels in memory (an SDL surface) with the GPU copy made on first draw. The copy belongs to the
// renderer that made it; a closing display releases every copy it owns first.
//
// A PNG loaded from a file keeps only its path and the size from its header until its pixels are
// first asked for: a headless run lays out every sprite but draws few or none of them.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
 public:
  // Takes ownership of the surface.
  Texture(SDL_Surface* surface, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture from RGBA bytes, rows top to bottom.
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height, const uint8_t* rgba);
  // A PNG (or any format SDL_image reads); nullptr and a log line when it cannot be read. A PNG
  // is decoded on first use: a file whose header is sound but whose pixels are not logs then and
  // draws as nothing.
  static std::shared_ptr<Texture> Load(const std::string& file, std::string name);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels (RGBA32), decoded on first call; nullptr when they cannot be.
  SDL_Surface* surface() const;
  bool decoded() const { return surface_ != nullptr; }

  // The renderer's copy, made (or remade for another renderer) on demand.
  SDL_Texture* Upload(SDL_Renderer* renderer);
  // Every pixel fully opaque: drawn at full alpha it needs no blending. Known once uploaded.
  bool opaque() const { return opaque_; }
  // Drops every GPU copy made by this renderer; call before destroying it.
  static void ReleaseRenderer(SDL_Renderer* renderer);

 private:
  Texture(std::string file, std::string name, int width, int height);
  void Release();

  mutable SDL_Surface* surface_ = nullptr;
  mutable std::string file_;  // still to decode; emptied once tried
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
};

}  // namespace engine
