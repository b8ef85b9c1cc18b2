/*
 * Looks sprites up in a map of atlases filled on first use. A failed load is not stored, so the
 * next call tries again.
 */
#include "ui/SpritsLoader.h"

#include "engine/resources/Resources.h"

engine::Sprite SpritsLoader::LoadSprite(std::string_view atlas, std::string_view sprite) {
  auto it = spritAtlass.find(atlas);
  if (it == spritAtlass.end()) {
    const engine::SpriteAtlas* loaded = engine::Resources::LoadAtlas(atlas);
    if (!loaded) return {};
    it = spritAtlass.emplace(std::string(atlas), *loaded).first;
  }
  return it->second.GetSprite(sprite);
}
