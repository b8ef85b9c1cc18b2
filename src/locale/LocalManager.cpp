/*
 * Serves texts and sprites for the current language and tells listeners when it changes.
 * LoadConfig fills the table once at setup; LocalText and the sprite loaders read language_ on
 * each call, so nothing is cached per language. Components register a callback, and
 * ReplaceLanguage runs them all after switching.
 */
#include "locale/LocalManager.h"

#include <algorithm>

#include "config/StartupTable.h"
#include "engine/core/Log.h"
#include "engine/render/Renderers.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

void LocalManager::LoadConfig() {
  auto table = LoadStartupTable<LanguageItem>("CSV/Language", ">>>>>Json / LocalLanguage 资源读取失败！");
  // The table pointer then stays null and LocalText answers with the ids.
  if (!table) return;
  // A row without an id can never be asked for: it is a slip in the table, shown and passed over.
  std::vector<LanguageItem> rows;
  rows.reserve(table->rows.size());
  for (size_t k = 0; k < table->rows.size(); ++k) {
    if (table->rows[k].id.empty()) {
      // k counts rows of the loaded table, not of the shortened list, so the message names the
      // right place.
      engine::Log::Error("{}: the row has no id; skipped", table->Place(k, "id"));
      continue;
    }
    rows.push_back(std::move(table->rows[k]));
  }
  mLanguageData = std::make_unique<LanguageConfig>(std::move(rows));
}

std::string LocalManager::LocalText(std::string_view id) const {
  const LanguageItem* row = mLanguageData ? mLanguageData->Find(id) : nullptr;
  if (!row) return std::string(id);
  const std::string* cell = row->Text(language_);
  // Only a language outside the enumeration gets here. An empty cell is valid and yields empty
  // text, not the id.
  if (!cell) {
    engine::Log::Error("LocalManager: language {} has no column", static_cast<int>(language_));
    return std::string(id);
  }
  // No-break spaces (U+00A0, C2 A0 in UTF-8) keep the table's editors from joining words; the
  // screen wraps at ordinary spaces.
  std::string out;
  out.reserve(cell->size());
  for (size_t i = 0; i < cell->size(); ++i) {
    // C2 also starts other characters, such as © (C2 A9), so the second byte decides; the length
    // check guards a C2 at the very end. "A", C2, A0, "B" becomes "A B".
    if (static_cast<unsigned char>((*cell)[i]) == 0xC2 && i + 1 < cell->size() &&
        static_cast<unsigned char>((*cell)[i + 1]) == 0xA0) {
      out += ' ';
      ++i;
    } else {
      out += (*cell)[i];
    }
  }
  return out;
}

void LocalManager::ReplaceLanguage(::Language language) {
  // Set before the callbacks run, because they read it through LocalText and LocalSprite.
  language_ = language;
  // A copy: a listener may register or unregister others while it runs.
  std::vector<ED_Void> listeners = Callback;
  for (const auto& callback : listeners) callback();
}

// Duplicates are kept: a callback registered twice runs twice, and Unregister removes one entry at
// a time.
void LocalManager::Register(const ED_Void& callback) { Callback.push_back(callback); }

void LocalManager::Unregister(const ED_Void& callback) {
  auto it = std::find(Callback.begin(), Callback.end(), callback);
  if (it != Callback.end()) Callback.erase(it);
}

engine::Sprite LocalManager::LoadLocalSprite(std::string_view path, std::string_view name) const {
  std::string base = std::string(path) + std::string(name);
  // The plain path holds the US sprites, so US skips the variant. For DE, "UI/Sprite/" and
  // "btn_get" try "UI/Sprite/DE/btn_get", then "UI/Sprite/btn_get".
  if (language_ != ::Language::US) {
    // Most sprites have no language variant: look without reporting a miss.
    std::string local = std::string(path) + std::string(LanguageName(language_)) + "/" + std::string(name);
    if (engine::Sprite s = engine::Resources::TryLoadSprite(local)) return s;
  }
  return engine::Resources::LoadSprite(base);
}

void LocalManager::LocalSprite(engine::SpriteRenderer* image, std::string_view name, std::string_view path) const {
  if (!image) return;
  if (engine::Sprite s = LoadLocalSprite(path, name)) image->sprite = s;
}

void LocalManager::LocalSprite(engine::Image* image, std::string_view name, bool bNativeSize,
                               std::string_view path) const {
  if (!image) return;
  engine::Sprite s = LoadLocalSprite(path, name);
  // When neither path has a sprite, the image keeps its old one and its size.
  if (!s) return;
  image->sprite = s;
  if (bNativeSize) image->SetNativeSize();
}

// Takes the path as it is, with no language variant tried.
void LocalManager::SetSpriteByPath(engine::Image* image, std::string_view path, bool bNativeSize) {
  if (!image) return;
  engine::Sprite s = engine::Resources::LoadSprite(path);
  if (!s) return;
  image->sprite = s;
  if (bNativeSize) image->SetNativeSize();
}

void LocalManager::SetSpriteByPath(engine::SpriteRenderer* image, std::string_view path) {
  if (!image) return;
  if (engine::Sprite s = engine::Resources::LoadSprite(path)) image->sprite = s;
}
