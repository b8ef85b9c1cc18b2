#pragma once
// Every visible text by id in the current language, from the table "CSV/Language", and sprites
// with language variants in sub-folders named after the language ("UI/Sprite/DE/btn_get").
// A missing table or id shows the id itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/ActionDo.h"
#include "locale/LanguageConfig.h"
#include "locale/LanguageID.h"
#include "runtime/SingletonBase.h"

namespace engine {
class Image;
class SpriteRenderer;
class Sprite;
}  // namespace engine

class LocalManager : public SingletonBase<LocalManager> {
 public:
  std::unique_ptr<LanguageConfig> mLanguageData;  // none until loaded

  void Setup() override { LoadConfig(); }

  ::Language language() const { return language_; }
  std::string LocalText(std::string_view id) const;
  // Sets the language and refreshes every registered listener.
  void ReplaceLanguage(::Language language);
  // The start-up language, US.
  void LocalizationChanged() { ReplaceLanguage(::Language::US); }

  void Register(const ED_Void& callback);
  void Unregister(const ED_Void& callback);

  // path + name in the current language's sub-folder first, then path + name itself.
  engine::Sprite LoadLocalSprite(std::string_view path, std::string_view name) const;
  void LocalSprite(engine::SpriteRenderer* image, std::string_view name, std::string_view path) const;
  void LocalSprite(engine::Image* image, std::string_view name, bool bNativeSize, std::string_view path) const;
  static void SetSpriteByPath(engine::Image* image, std::string_view path, bool bNativeSize);
  static void SetSpriteByPath(engine::SpriteRenderer* image, std::string_view path);

 private:
  void LoadConfig();

  ::Language language_ = ::Language::US;
  std::vector<ED_Void> Callback;
};
