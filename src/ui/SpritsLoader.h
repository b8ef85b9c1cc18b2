#pragma once
// Sprite atlases by resource path, loaded once and kept for the run.
#include <map>
#include <string>
#include <string_view>

#include "engine/resources/Sprite.h"

class SpritsLoader {
 public:
  // Copies of the loaded atlases: sprites are shared handles, so this holds no pixels twice.
  static inline std::map<std::string, engine::SpriteAtlas, std::less<>> spritAtlass;

  // The named sprite of the atlas at that path; empty when there is no such atlas or sprite.
  static engine::Sprite LoadSprite(std::string_view atlas, std::string_view sprite);
};
