#pragma once
// A sprite: a rectangle of a texture with a pivot and optional nine-slice borders. Sprites are
// shared handles: copies are cheap and all point at the same pixels.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Texture.h"

namespace engine {

struct SpriteData {
  std::string name;
  std::string path;  // resource path it was loaded from ("" for sprites made in code)
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the texture, from its top-left corner
  glm::vec2 pivot{0.5f, 0.5f};               // fraction of the rect, from its bottom-left corner
  glm::vec4 border{0.0f};                    // nine-slice borders in pixels: left, bottom, right, top
  float pixelsPerUnit = 100.0f;
  // Texture pixels per UI point: art drawn at twice its size has 2, so it stays crisp when scaled up.
  float pixelDensity = 1.0f;
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}
  // The whole texture as one sprite.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
  // A sprite over new RGBA pixels (rows top to bottom), for art made in code.
  static Sprite FromPixels(std::string name, int width, int height, const uint8_t* rgba);
  static Sprite Solid(std::string name, int width, int height, uint32_t rgba);

  explicit operator bool() const { return data_ && data_->texture; }
  bool operator==(const Sprite& o) const { return data_ == o.data_; }
  const SpriteData* data() const { return data_.get(); }
  const std::string& name() const;
  const std::string& path() const;
  Texture* texture() const { return data_ ? data_->texture.get() : nullptr; }
  // Size in texture pixels.
  glm::vec2 size() const { return data_ ? glm::vec2(data_->width, data_->height) : glm::vec2(0.0f); }
  // Size in UI points: the native size of an image showing it.
  glm::vec2 nativeSize() const { return data_ ? size() / data_->pixelDensity : glm::vec2(0.0f); }
  float pixelDensity() const { return data_ ? data_->pixelDensity : 1.0f; }
  glm::vec2 pivot() const { return data_ ? data_->pivot : glm::vec2(0.5f); }
  glm::vec4 border() const { return data_ ? data_->border : glm::vec4(0.0f); }
  float pixelsPerUnit() const { return data_ ? data_->pixelsPerUnit : 100.0f; }
  // Texture coordinates of the rect: (u0, v0) top-left, (u1, v1) bottom-right.
  glm::vec4 uv() const;

 private:
  std::shared_ptr<const SpriteData> data_;
};

// A sheet of sprites with a JSON index beside it (see Resources::LoadAtlas).
class SpriteAtlas {
 public:
  SpriteAtlas(std::string path, std::vector<Sprite> sprites) : path_(std::move(path)), sprites_(std::move(sprites)) {}
  const std::string& path() const { return path_; }
  // The sprite of that name, or an empty sprite.
  Sprite GetSprite(std::string_view name) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string path_;
  std::vector<Sprite> sprites_;
};

// In files a sprite is its resource path ("UI/Sprite/icon_usd"), loaded when the file is read.
template <>
struct FieldCodec<Sprite> {
  static void Read(Sprite& value, const nlohmann::json& j, BuildContext& ctx);
  static nlohmann::json Write(const Sprite& value, WriteContext& ctx);
};

}  // namespace engine
