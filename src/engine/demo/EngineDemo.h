#pragma once
// The engine's show-case scene ("EngineDemo"): boxes, sprites, billboards, a trail and particles in
// the field, texts in Latin, Cyrillic and Chinese, and a button whose clicks a counter shows.
// Its art is drawn in code, so the demo needs no files beside its scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class Text;

class EngineDemo : public Behaviour {
 public:
  int clicks = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Text> counter_;
  Ref<Transform> spinner_;
  Ref<Transform> comet_;
  Ref<Image> fill_;
  float angle_ = 0.0f;
};

void RegisterEngineDemo();

}  // namespace engine
