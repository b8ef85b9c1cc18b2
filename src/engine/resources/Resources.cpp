/*
 * Finds texts, sprites, atlases and templates by path, and keeps the first three in one
 * process-wide cache. A sprite lookup tries the cache, then a picture of its own, whose density
 * and borders come from the art manifest, then an atlas named by the path's folder. Failed lookups
 * are not cached, so they are tried again on the next call, though a missing path is logged only
 * once. Clear empties the caches and makes the manifest be read afresh.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"

namespace engine::Resources {

namespace {

// std::less<> lets the maps be searched with a string_view without building a string.
struct Cache {
  std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
  std::map<std::string, Sprite, std::less<>> sprites;
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
  std::set<std::string, std::less<>> missing;  // "kind:path", reported once
};

Cache& C() {
  static Cache c;
  return c;
}

void ReportMissing(std::string_view kind, std::string_view path) {
  std::string key = std::string(kind) + ":" + std::string(path);
  // insert reports whether the key is new, which limits the warning to once. The kind is part of
  // the key, so one path missing as both text and sprite is reported for each.
  if (C().missing.insert(key).second) Log::Warn("Resource not found: {} ({})", path, kind);
}

std::string_view LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads an atlas without reporting a miss: sprite lookups try atlases quietly.
const SpriteAtlas* FindAtlas(std::string_view path) {
  auto& cache = C().atlases;
  // Only atlases that were built are stored, so a hit is never null.
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  std::string indexPath = std::string(path) + ".json";
  if (Assets::Resolve(indexPath).empty()) return nullptr;
  const nlohmann::json* index = Assets::LoadJson(indexPath);
  if (!index || !index->is_object()) return nullptr;
  std::string image = std::string(path) + ".png";
  if (auto it = index->find("image"); it != index->end() && it->is_string()) {
    auto folder = std::filesystem::path(std::string(path)).parent_path();
    // The index names its image relative to its own folder: for "UI/Atlas/Common", "Shared.png"
    // becomes "UI/Atlas/Shared.png".
    image = (folder / it->get<std::string>()).generic_string();
  }
  std::string file = Assets::Resolve(image);
  auto texture = file.empty() ? nullptr : Texture::Load(file, std::string(path));
  if (!texture) {
    Log::Error("Atlas {} has no readable image {}", path, image);
    return nullptr;
  }
  std::vector<Sprite> sprites;
  if (auto it = index->find("sprites"); it != index->end() && it->is_array()) {
    for (const auto& s : *it) {
      // The guard is around one entry, so a missing key or wrong type costs that sprite and the
      // rest of the atlas still loads.
      try {
        auto d = std::make_shared<SpriteData>();
        d->name = s.at("name").get<std::string>();
        d->path = std::string(path) + "/" + d->name;
        const auto& r = s.at("rect");
        d->x = r.at(0).get<int>();
        d->y = r.at(1).get<int>();
        d->width = r.at(2).get<int>();
        d->height = r.at(3).get<int>();
        // The rect must have an area and fit the image: in a 256-pixel-wide image, x 200 with
        // width 64 ends at 264 and is skipped.
        if (d->x < 0 || d->y < 0 || d->width <= 0 || d->height <= 0 || d->x + d->width > texture->width() ||
            d->y + d->height > texture->height()) {
          Log::Error("Atlas {}: sprite {} lies outside the image", path, d->name);
          continue;
        }
        if (auto p = s.find("pivot"); p != s.end()) d->pivot = p->get<glm::vec2>();
        if (auto b = s.find("border"); b != s.end()) d->border = b->get<glm::vec4>();
        if (auto u = s.find("pixelsPerUnit"); u != s.end()) d->pixelsPerUnit = u->get<float>();
        // All sprites of the atlas share this one texture, which lives as long as the last of
        // them.
        d->texture = texture;
        sprites.emplace_back(std::move(d));
      } catch (const std::exception& e) {
        Log::Error("Atlas {}: a sprite entry is malformed: {}", path, e.what());
      }
    }
  }
  // An index without a "sprites" list still gives an atlas, just an empty one. The returned
  // pointer stays valid until Clear.
  auto& slot = cache[std::string(path)];
  slot = std::make_unique<SpriteAtlas>(std::string(path), std::move(sprites));
  return slot.get();
}

}  // namespace

const TextAsset* LoadText(std::string_view path) {
  auto& cache = C().texts;
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  for (const char* ext : {".csv", ".txt", ".json"}) {
    if (auto text = Assets::ReadText(std::string(path) + ext)) {
      auto asset = std::make_unique<TextAsset>();
      asset->name = std::string(LastSegment(path));
      asset->text = std::move(*text);
      auto& slot = cache[std::string(path)];
      slot = std::move(asset);
      return slot.get();
    }
  }
  ReportMissing("text", path);
  return nullptr;
}

namespace {
// The generated art lists each sprite's density and nine-slice borders in one manifest, read once
// into an index by path.
struct ArtManifest {
  bool read = false;
  std::string error;  // why it cannot be used; empty when it can (or when there is none)
  float pixelsPerUnit = 1.0f;
  std::map<std::string, std::optional<glm::vec4>, std::less<>> sprites;  // path → border
};

constexpr const char* kManifest = "art_manifest.json";

ArtManifest& Manifest() {
  static ArtManifest m;
  return m;
}

// Reads the manifest on the first call and keeps the outcome, good or bad, until Clear resets the
// flag. An unusable manifest is described in its error field, which its users check before
// anything else.
const ArtManifest& ReadManifest() {
  ArtManifest& m = Manifest();
  if (m.read) return m;
  // Drops what an earlier read left behind; Clear resets only the flag.
  m = ArtManifest{};
  m.read = true;
  if (Assets::Resolve(kManifest).empty()) {
    m.error = "the file is missing";
    return m;
  }
  const nlohmann::json* j = Assets::LoadJson(kManifest, m.error);
  if (!j) return m;
  auto sprites = j->is_object() ? j->find("sprites") : j->end();
  if (!j->is_object() || sprites == j->end() || !sprites->is_array()) {
    m.error = "it has no \"sprites\" list";
    return m;
  }
  auto ppu = j->find("pixelsPerUnit");
  if (ppu != j->end() && (!ppu->is_number() || !(ppu->get<double>() > 0.0))) {
    m.error = "\"pixelsPerUnit\" is " + ppu->dump() + ", not a number above 0";
    return m;
  }
  // Without the field the density stays 1.
  if (ppu != j->end()) m.pixelsPerUnit = ppu->get<float>();
  // A bad entry costs one sprite its density or borders, not the game: it is named and passed over.
  for (size_t i = 0; i < sprites->size(); ++i) {
    const nlohmann::json& s = (*sprites)[i];
    auto path = s.is_object() ? s.find("path") : s.end();
    if (!s.is_object() || path == s.end() || !path->is_string()) {
      Log::Error("{}: sprite entry {} has no \"path\"; skipped", kManifest, i);
      continue;
    }
    std::optional<glm::vec4> border;
    if (auto slice = s.find("slice"); slice != s.end()) {
      bool ok = slice->is_array() && slice->size() == 4;
      for (size_t k = 0; ok && k < 4; ++k) ok = (*slice)[k].is_number();
      if (ok) {
        // The manifest writes left, top, right, bottom; sprites keep left, bottom, right, top.
        border = glm::vec4((*slice)[0].get<float>(), (*slice)[3].get<float>(), (*slice)[2].get<float>(),
                           (*slice)[1].get<float>());
      } else {
        Log::Error("{}: sprite entry {} (\"{}\"), field \"slice\": {} is not four numbers; the sprite has no borders",
                   kManifest, i, path->get<std::string>(), slice->dump());
      }
    }
    // emplace keeps the first entry when a path is listed twice.
    m.sprites.emplace(path->get<std::string>(), border);
  }
  return m;
}

// Gives a listed sprite the manifest's density, and its borders if the entry has them. An unlisted
// sprite, or an unusable manifest, leaves the data untouched.
void ApplyArtManifest(std::string_view path, SpriteData& d) {
  const ArtManifest& m = ReadManifest();
  if (!m.error.empty()) return;
  auto it = m.sprites.find(path);
  if (it == m.sprites.end()) return;
  d.pixelDensity = m.pixelsPerUnit;
  if (it->second) d.border = *it->second;
}
}  // namespace

bool LoadArtManifest(std::string& error) {
  const ArtManifest& m = ReadManifest();
  error = m.error;
  return m.error.empty();
}

Sprite LoadSprite(std::string_view path) {
  Sprite sprite = TryLoadSprite(path);
  if (!sprite) ReportMissing("sprite", path);
  return sprite;
}

// A picture of its own wins over an atlas entry. If that picture exists but cannot be read, the
// atlas is not tried and the result is empty.
Sprite TryLoadSprite(std::string_view path) {
  auto& cache = C().sprites;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  Sprite sprite;
  std::string file = Assets::Resolve(std::string(path) + ".png");
  if (!file.empty()) {
    if (auto texture = Texture::Load(file, std::string(path))) {
      auto d = std::make_shared<SpriteData>();
      d->name = std::string(LastSegment(path));
      d->path = std::string(path);
      d->width = texture->width();
      d->height = texture->height();
      d->texture = std::move(texture);
      ApplyArtManifest(path, *d);
      sprite = Sprite(std::move(d));
    }
  } else if (size_t slash = path.rfind('/'); slash != std::string_view::npos) {
    // "UI/Atlas/Common/btn" asks the atlas "UI/Atlas/Common" for "btn".
    if (const SpriteAtlas* atlas = FindAtlas(path.substr(0, slash))) sprite = atlas->GetSprite(path.substr(slash + 1));
  }
  if (!sprite) return {};
  // Atlas sprites are stored under their full path too, so the next lookup skips the search
  // through the atlas.
  cache[std::string(path)] = sprite;
  return sprite;
}

const SpriteAtlas* LoadAtlas(std::string_view path) {
  const SpriteAtlas* atlas = FindAtlas(path);
  if (!atlas) ReportMissing("atlas", path);
  return atlas;
}

const nlohmann::json* LoadTemplate(std::string_view path) {
  std::string file = std::string(path) + ".json";
  if (Assets::Resolve(file).empty()) {
    ReportMissing("template", path);
    return nullptr;
  }
  // The missing-file report covers only an absent file; null can still come back from here, and
  // Instantiate handles both cases alike.
  return Assets::LoadJson(file);
}

GameObject* Instantiate(World& world, std::string_view path, Transform* parent) {
  const nlohmann::json* node = LoadTemplate(path);
  return node ? engine::Instantiate(world, *node, parent, std::string(path) + ".json") : nullptr;
}

void AddSprite(std::string path, Sprite sprite) {
  // The sprite learns its path, so objects showing it can be copied and saved by that path.
  if (sprite && sprite.path() != path) {
    // Handles share their data, so the path is set on a copy; other holders of the original sprite
    // keep seeing the old one.
    auto d = std::make_shared<SpriteData>(*sprite.data());
    d->path = path;
    sprite = Sprite(std::move(d));
  }
  // Replaces whatever was stored under the path. Handles given out earlier keep the old sprite.
  C().sprites[std::move(path)] = std::move(sprite);
}

// Pointers returned by LoadText and LoadAtlas dangle after this. Sprite handles remain usable,
// since they share ownership of their data.
void Clear() {
  Manifest().read = false;
  C().texts.clear();
  C().sprites.clear();
  C().atlases.clear();
  C().missing.clear();
}

}  // namespace engine::Resources
