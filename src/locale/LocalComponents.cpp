/*
 * Keeps scene texts and sprites in the current language. Awake fills in an unset target from the
 * same object, Start registers Refresh with LocalManager and runs it, and from then on enabling
 * the object or changing the language runs it again. Each subclass supplies only its target and
 * its Refresh.
 */
#include "locale/LocalComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"

namespace {
// Folder and sprite name are joined without a separator, so the closing slash is needed, in mPath
// too.
constexpr const char* kSpriteFolder = "UI/Sprite/";
}

void LocalizedBase::Start() {
  LocalManager::Instance().Register(ED_Void(this, &LocalizedBase::Refresh));
  registered_ = true;
  Refresh();
}

// The first enable comes before Start; Start refreshes then.
void LocalizedBase::OnEnable() {
  if (registered_) Refresh();
}

void LocalizedBase::OnDestroy() {
  // Unregister finds the entry by equality, so this callback must be built just as in Start.
  // HasInstance keeps teardown from reaching for a manager that is already gone.
  if (registered_ && LocalManager::HasInstance()) LocalManager::Instance().Unregister(ED_Void(this, &LocalizedBase::Refresh));
}

void LocalText::Awake() {
  if (!mText) mText = GetComponent<engine::Text>();
}

void LocalText::Refresh() {
  // Without an id the text set in the scene stays.
  if (mLanguageID.empty() || !mText) return;
  mText->text = LocalManager::Instance().LocalText(mLanguageID);
}

void LocalImage::Awake() {
  if (!mImage) mImage = GetComponent<engine::Image>();
}

void LocalImage::Refresh() {
  engine::Image* image = mImage.get();
  // The current sprite's name is the lookup key, so an image without a sprite has nothing to
  // localise.
  if (!image || !image->sprite) return;
  LocalManager::Instance().LocalSprite(image, image->sprite.name(), bNativeSize, mPath.empty() ? kSpriteFolder : mPath);
}

void LoaclSprite::Awake() {
  if (!mImage) mImage = GetComponent<engine::SpriteRenderer>();
}

void LoaclSprite::Refresh() {
  engine::SpriteRenderer* renderer = mImage.get();
  if (!renderer || !renderer->sprite) return;
  LocalManager::Instance().LocalSprite(renderer, renderer->sprite.name(), kSpriteFolder);
}

void LocalText::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<LocalText>("LocalText")
      .Field("mLanguageID", &LocalText::mLanguageID)
      .Field("mText", &LocalText::mText);
}

void LocalImage::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<LocalImage>("LocalImage")
      .Field("mPath", &LocalImage::mPath)
      .Field("bNativeSize", &LocalImage::bNativeSize)
      .Field("mImage", &LocalImage::mImage);
}

void LoaclSprite::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<LoaclSprite>("LoaclSprite")
      .Field("bNativeSize", &LoaclSprite::bNativeSize)
      .Field("mImage", &LoaclSprite::mImage);
}
