#pragma once
// Scene components that keep a UI text, a UI image or a field sprite in step with the language:
// each refreshes on its first frame, whenever it is enabled and on every language change.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// Base of the three: registers the refresh with LocalManager once, drops it when destroyed.
class LocalizedBase : public engine::Behaviour {
 public:
  virtual void Refresh() = 0;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

class LocalText : public LocalizedBase {
 public:
  std::string mLanguageID;
  engine::Ref<engine::Text> mText;  // this object's text when unset

  void Refresh() override;
  static void RegisterType();

 protected:
  void Awake() override;
};

class LocalImage : public LocalizedBase {
 public:
  std::string mPath;  // folder of the sprite; "UI/Sprite/" when empty
  bool bNativeSize = true;
  engine::Ref<engine::Image> mImage;  // this object's image when unset

  void Refresh() override;
  static void RegisterType();

 protected:
  void Awake() override;
};

// (The name is the one scene files use.)
class LoaclSprite : public LocalizedBase {
 public:
  bool bNativeSize = true;  // sprites in the field keep their size
  engine::Ref<engine::SpriteRenderer> mImage;  // this object's renderer when unset

  void Refresh() override;
  static void RegisterType();

 protected:
  void Awake() override;
};
