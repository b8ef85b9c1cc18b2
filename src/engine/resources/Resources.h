#pragma once
// Loading by resource path: no extension, relative to the asset roots. Everything is cached; a
// missing path answers empty and logs one line naming it (once per path).
//
//   text      "CSV/TankDataConfig"   → CSV/TankDataConfig.csv (or .txt, .json)
//   sprites   "UI/Sprite/icon_usd"   → UI/Sprite/icon_usd.png, or the sprite "icon_usd" of the
//                                      atlas "UI/Sprite" when there is no such picture
//   atlases   "UI/Atlas/Common"      → UI/Atlas/Common.png + UI/Atlas/Common.json
//   templates "Things/Tank/Tank1"    → Things/Tank/Tank1.json (layouts under UI/ are templates too)
//
// An atlas index: { "image": "Common.png" (optional, beside the index),
//                   "sprites": [ { "name": "btn", "rect": [x, y, w, h] (pixels, from the top-left),
//                                  "pivot": [0.5, 0.5], "border": [l, b, r, t] } ] }
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/resources/Sprite.h"

namespace engine {

class GameObject;
class Transform;
class World;

struct TextAsset {
  std::string name;
  std::string text;
};

namespace Resources {

const TextAsset* LoadText(std::string_view path);
Sprite LoadSprite(std::string_view path);
// The same without reporting a miss, for optional variants of a sprite.
Sprite TryLoadSprite(std::string_view path);
const SpriteAtlas* LoadAtlas(std::string_view path);
const nlohmann::json* LoadTemplate(std::string_view path);
// Builds a layout or template under `parent` and activates it; nullptr when the path is missing.
GameObject* Instantiate(World& world, std::string_view path, Transform* parent = nullptr);

// Reads "art_manifest.json", the density and borders of the generated art; false, with the reason,
// when it is missing or cannot be used. Sprites load without it (plain pictures).
bool LoadArtManifest(std::string& error);

// Puts a sprite made in code under a path, as if it had been loaded from there.
void AddSprite(std::string path, Sprite sprite);
// Forgets every cached resource and every reported miss.
void Clear();

}  // namespace Resources
}  // namespace engine
