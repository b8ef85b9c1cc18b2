/*
 * Draws the demo's art pixel by pixel, hands it to objects of the scene and then keeps some of
 * them moving. Start turns painter functions into sprites, looks the objects up by path and keeps
 * refs to those that change later; Update and the button's listener work through these refs. A
 * missing child costs a warning or just its own part of the show, while a missing Field or Canvas
 * ends Start at once.
 */
#include "engine/demo/EngineDemo.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using Painter = uint32_t (*)(float x, float y);  // x, y in 0..1 from the top-left; returns RGBA

// Calls the painter at pixel centres, hence the 0.5: in a 64-pixel row the first sample lies at
// 0.5 / 64, about 0.008.
Sprite Paint(const char* name, int w, int h, Painter paint, glm::vec4 border = glm::vec4(0.0f)) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = paint((x + 0.5f) / w, (y + 0.5f) / h);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Shifting fixes the byte order as R, G, B, A on any machine: 0x3A6EA5FF is stored as 3A 6E
      // A5 FF.
      p[0] = static_cast<uint8_t>(c >> 24);
      p[1] = static_cast<uint8_t>(c >> 16);
      p[2] = static_cast<uint8_t>(c >> 8);
      p[3] = static_cast<uint8_t>(c);
    }
  }
  Sprite s = Sprite::FromPixels(name, w, h, px.data());
  if (border != glm::vec4(0.0f) && s) {
    // The border goes into a copy of the sprite data, so the data FromPixels returned stays as it
    // was.
    auto d = std::make_shared<SpriteData>(*s.data());
    d->border = border;
    s = Sprite(std::move(d));
  }
  return s;
}

uint32_t Checker(float x, float y) {
  bool dark = (static_cast<int>(x * 4) + static_cast<int>(y * 4)) % 2 == 0;
  return dark ? 0x3A6EA5FF : 0xF2F2F2FF;
}

// A round tank seen from above: body, turret and barrel.
uint32_t Tank(float x, float y) {
  float dx = x - 0.5f, dy = y - 0.55f;
  float r = std::sqrt(dx * dx + dy * dy);
  // The order of the tests is the drawing order: the barrel reaches down to y 0.5, over the turret
  // that begins at 0.35.
  if (std::abs(dx) < 0.07f && y < 0.5f && y > 0.05f) return 0x30343BFF;
  if (r < 0.2f) return 0xE8B83AFF;
  if (r < 0.4f) return 0x4F8A3CFF;
  if (r < 0.43f) return 0x2E5224FF;
  return 0x00000000;
}

// A rounded, outlined plate that stretches by its borders.
uint32_t Plate(float x, float y) {
  const float rad = 0.3f;
  // Distance is measured from the inner square, so it is 0 inside and 1 at the rim. At y 0.5, x
  // 0.03 gives 0.27 / 0.3 = 0.9, the outline.
  float cx = std::clamp(x, rad, 1 - rad), cy = std::clamp(y, rad, 1 - rad);
  float d = std::hypot(x - cx, y - cy) / rad;
  if (d > 1.0f) return 0x00000000;
  if (d > 0.8f) return 0xFFFFFFFF;
  return y < 0.5f ? 0xE6E6E6FF : 0xC8C8C8FF;
}

template <class T>
T* Find(Transform& root, const char* path) {
  Transform* t = root.Find(path);
  T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
  if (!c) Log::Warn("EngineDemo: nothing at \"{}\"", path);
  return c;
}

}  // namespace

// The scene's objects are all active by the first frame.
void EngineDemo::Start() {
  World& w = gameObject().world();
  Sprite checker = Paint("demo-checker", 64, 64, Checker);
  Sprite tank = Paint("demo-tank", 96, 96, Tank);
  // A border of 18 of the 60 pixels equals the painter's radius of 0.3, which keeps the round
  // corners out of the stretched middle.
  Sprite plate = Paint("demo-plate", 60, 60, Plate, glm::vec4(18.0f));
  GameObject* field = w.Find("Field");
  GameObject* canvas = w.Find("Canvas");
  if (!field || !canvas) {
    Log::Error("EngineDemo needs the objects \"Field\" and \"Canvas\"");
    return;
  }
  if (auto* box = Find<BoxRenderer>(field->transform(), "Crate")) box->sprite = checker;
  for (const char* path : {"Tanks/Tank0", "Tanks/Tank1", "Tanks/Tank2", "Flat"}) {
    if (auto* sr = Find<SpriteRenderer>(field->transform(), path)) sr->sprite = tank;
  }
  if (auto* img = Find<Image>(canvas->transform(), "Button")) img->sprite = plate;
  if (auto* img = Find<Image>(canvas->transform(), "Bar")) img->sprite = plate;
  if (auto* icon = Find<Image>(canvas->transform(), "Icon")) icon->sprite = tank;
  counter_.Reset(Find<Text>(canvas->transform(), "Counter"));
  spinner_.Reset(field->transform().Find("Spinner"));
  comet_.Reset(field->transform().Find("Comet"));
  fill_.Reset(Find<Image>(canvas->transform(), "Bar/Fill"));

  GameObject* button = w.Find("Canvas/Button");
  Button* b = button ? button->GetComponent<Button>() : nullptr;
  if (!b) return;
  b->onClick.AddListener([this] {
    ++clicks;
    Log::Info("EngineDemo: button clicked ({} clicks)", clicks);
    if (Text* t = counter_.get()) t->text = "Clicks: " + std::to_string(clicks);
  });
}

// One running clock drives all three motions. The bar fills over 4 units and starts again: at 5 it
// shows fmod(1.25, 1) = 0.25.
void EngineDemo::Update() {
  angle_ += Time::deltaTime();
  if (Transform* s = spinner_.get()) s->SetLocalEulerAngles({0.0f, angle_ * 40.0f, 0.0f});
  if (Transform* c = comet_.get()) c->SetLocalPosition({std::cos(angle_ * 2.0f) * 3.0f, 1.5f, 4.0f + std::sin(angle_ * 2.0f) * 1.5f});
  if (Image* fill = fill_.get()) fill->fillAmount = std::fmod(angle_ / 4.0f, 1.0f);
}

void RegisterEngineDemo() { TypeRegistry::Global().Register<EngineDemo>("EngineDemo").Field("clicks", &EngineDemo::clicks); }

}  // namespace engine
