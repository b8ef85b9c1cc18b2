/*
 * Builds sprites from textures or raw pixels, answers questions about them, and converts them to
 * and from JSON as resource paths. The factories all end in FromTexture, so a texture that could
 * not be made gives an empty sprite.
 */
#include "engine/resources/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Lets name and path return a reference even for an empty sprite.
const std::string kEmpty;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return {};
  auto d = std::make_shared<SpriteData>();
  d->name = name.empty() ? texture->name() : std::move(name);
  d->width = texture->width();
  d->height = texture->height();
  d->texture = std::move(texture);
  return Sprite(std::move(d));
}

Sprite Sprite::FromPixels(std::string name, int width, int height, const uint8_t* rgba) {
  return FromTexture(Texture::FromPixels(name, width, height, rgba), name);
}

Sprite Sprite::Solid(std::string name, int width, int height, uint32_t rgba) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    // The colour is packed as 0xRRGGBBAA: 0xFF8000FF gives the bytes 255, 128, 0, 255.
    px[i] = static_cast<uint8_t>(rgba >> 24);
    px[i + 1] = static_cast<uint8_t>(rgba >> 16);
    px[i + 2] = static_cast<uint8_t>(rgba >> 8);
    px[i + 3] = static_cast<uint8_t>(rgba);
  }
  return FromPixels(std::move(name), width, height, px.data());
}

const std::string& Sprite::name() const { return data_ ? data_->name : kEmpty; }
const std::string& Sprite::path() const { return data_ ? data_->path : kEmpty; }

glm::vec4 Sprite::uv() const {
  if (!data_ || !data_->texture || data_->texture->width() == 0 || data_->texture->height() == 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(data_->texture->width()), th = static_cast<float>(data_->texture->height());
  // In a 256 x 128 texture, a 64 x 32 rect at (64, 32) gives (0.25, 0.25, 0.5, 0.5).
  return {data_->x / tw, data_->y / th, (data_->x + data_->width) / tw, (data_->y + data_->height) / th};
}

Sprite SpriteAtlas::GetSprite(std::string_view name) const {
  // A linear search; the first of several equal names wins.
  for (const auto& s : sprites_) {
    if (s.name() == name) return s;
  }
  return {};
}

void FieldCodec<Sprite>::Read(Sprite& value, const nlohmann::json& j, BuildContext&) {
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
    value = Sprite();
    return;
  }
  value = Resources::LoadSprite(j.get_ref<const std::string&>());
}

nlohmann::json FieldCodec<Sprite>::Write(const Sprite& value, WriteContext&) {
  // A sprite without a path is written as null, which Read turns back into an empty sprite.
  if (!value || value.path().empty()) return nullptr;
  return value.path();
}

}  // namespace engine
