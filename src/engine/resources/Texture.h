#pragma once
// Pixels in memory (an SDL surface) with the GPU copy made on first draw. The copy belongs to the
// renderer that made it; a closing display releases every copy it owns first.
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
  // A PNG (or any format SDL_image reads); nullptr and a log line when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& file, std::string name);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Surface* surface() const { return surface_; }

  // The renderer's copy, made (or remade for another renderer) on demand.
  SDL_Texture* Upload(SDL_Renderer* renderer);
  // Drops every GPU copy made by this renderer; call before destroying it.
  static void ReleaseRenderer(SDL_Renderer* renderer);

 private:
  void Release();

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
