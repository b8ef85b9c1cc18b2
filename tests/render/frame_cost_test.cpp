// What the renderer leaves out or keeps between frames must never show: the same scene gives the
// same picture, and a field hidden by an opaque full-screen panel comes back when the panel goes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ObjectBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "harness/Offscreen.h"

using namespace engine;
using nlohmann::json;

namespace {

// Compares rendered pixels and the renderer's counters to show that its shortcuts leave the
// picture alone. The first two tests build the same small field under a full-screen panel and
// check when the field may be skipped; the third draws a busy scene several times and compares
// whole frames. Counters and pixels describe the last frame drawn, so a change to the scene needs
// a Step before it can be seen. The helper allows a difference of 6 per colour channel and ignores
// alpha.
bool Near(std::array<uint8_t, 4> p, int r, int g, int b, int tol = 6) {
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

// The panel's anchors run from 0 to 1 with a size delta of 0, so it fills the canvas. The box is
// unshaded, which keeps its pixels at the plain colour. The badge is centred 400 below the middle
// of the screen, at y = 640 - 400 = 240, where the first test looks for white.
const json kField = json::parse(R"({ "name": "Root", "children": [
  { "name": "Camera", "components": [ { "type": "Camera", "fieldOfView": 60, "backgroundColor": "#102030" } ] },
  { "name": "Box", "position": [0, 0, 6],
    "components": [ { "type": "BoxRenderer", "size": [2, 2, 1], "color": "#00FF00", "shaded": false } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "Panel", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#402010" } ],
      "children": [ { "name": "Badge", "components": [
        { "type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [0, -400] },
        { "type": "Image", "color": "#FFFFFF" } ] } ] }
  ] }
] })");

// Hands out a reference into the world's render system, so it must not be kept longer than the
// world.
const RenderSystem::Stats& Stats(harness::TestWorld& w) { return w->GetSystem<RenderSystem>()->stats(); }

TEST(FrameCost, TheFieldUnderAnOpaqueFullScreenPanelIsSkippedAndReturnsWhenItCloses) {
  harness::TestWorld w;
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok()) << SDL_GetError();
  GameObject* root = Instantiate(*w, kField);
  ASSERT_NE(root, nullptr);
  GameObject& panel = root->transform().Find("Canvas/Panel")->gameObject();
  w.Step();
  EXPECT_TRUE(Stats(w).fieldCovered);
  // The picture alone could not prove the skip, because the panel would hide the box either way;
  // the item count does.
  EXPECT_EQ(Stats(w).fieldItems, 0);
  EXPECT_TRUE(Near(screen.Pixel(360, 640), 0x40, 0x20, 0x10)) << "the panel where the box would be";
  EXPECT_TRUE(Near(screen.Pixel(360, 240), 255, 255, 255)) << "the panel's own children still draw";

  panel.SetActive(false);
  // Whether the field is covered is decided anew for a frame, so one step is enough to bring the
  // box back.
  w.Step();
  EXPECT_FALSE(Stats(w).fieldCovered);
  EXPECT_GT(Stats(w).fieldItems, 0);
  EXPECT_TRUE(Near(screen.Pixel(360, 640), 0, 255, 0)) << "the box is back";
}

// A panel that lets any pixel of the field through must not hide it.
TEST(FrameCost, APanelThatShowsAnyOfTheFieldDoesNotHideIt) {
  struct Case {
    const char* what;
    void (*change)(GameObject& panel);
  };
  // Each case breaks one condition for covering the field. The sprite is fully opaque and still
  // does not count as a cover, and a group alpha of 0.99 is enough to rule the panel out though
  // its own colour is opaque. Turning by one degree uncovers the corners.
  const Case cases[] = {
      {"translucent colour", [](GameObject& p) { p.GetComponent<Image>()->color = Color(0.25f, 0.1f, 0.05f, 0.9f); }},
      {"faded by a group", [](GameObject& p) { p.AddComponent<CanvasGroup>().alpha = 0.99f; }},
      {"a sprite", [](GameObject& p) { p.GetComponent<Image>()->sprite = Sprite::Solid("s", 4, 4, 0x402010FF); }},
      {"a filled image", [](GameObject& p) { p.GetComponent<Image>()->type = ImageType::Filled; }},
      {"a pixel short of the top",
       [](GameObject& p) { p.GetComponent<RectTransform>()->SetSizeDelta({0, -1}); }},
      {"turned", [](GameObject& p) { p.transform().SetLocalEulerAngles({0, 0, 1}); }},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the changes from adding up, so a failure belongs to the one
    // named.
    harness::TestWorld w;
    harness::Offscreen screen(w);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    GameObject* root = Instantiate(*w, kField);
    ASSERT_NE(root, nullptr);
    c.change(root->transform().Find("Canvas/Panel")->gameObject());
    w.Step();
    EXPECT_FALSE(Stats(w).fieldCovered) << c.what;
    EXPECT_GT(Stats(w).fieldItems, 0) << c.what;
  }
}

// Scaled sprites and texts, tinted and faded, in the UI and in the field: the first frame is
// stretched by the renderer, later ones from kept stretches, and every frame is the same picture.
TEST(FrameCost, KeptStretchesDrawTheSamePicture) {
  harness::TestWorld w;
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok()) << SDL_GetError();
  std::vector<uint8_t> rgba(37 * 23 * 4);
  // An irregular pattern, alpha included, so that a copy shifted by one pixel or filtered
  // differently changes bytes in the frame.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 73) ^ (i >> 3));
  Sprite pattern = Sprite::FromPixels("pattern", 37, 23, rgba.data());

  GameObject& cam = w->CreateGameObject("Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::FromBytes(16, 32, 48);
  for (int i = 0; i < 6; ++i) {
    GameObject& s = w->CreateGameObject("Sprite");
    // Depth grows from 6 to 11, so the same sprite is needed at six different sizes on screen. The
    // tint's alpha falls from 1.0 to 0.5 along the way.
    s.transform().SetPosition({i - 2.5f, 0.5f * i - 1.0f, 6.0f + i});
    auto& sr = s.AddComponent<SpriteRenderer>();
    sr.sprite = pattern;
    sr.billboard = true;
    sr.color = Color(1.0f, 0.9f - 0.1f * i, 0.7f, 1.0f - 0.1f * i);
    GameObject& l = w->CreateGameObject("Label");
    l.transform().SetPosition({i - 2.5f, -2.0f, 6.0f + i});
    auto& t = l.AddComponent<TextMesh>();
    t.text = "12" + std::to_string(i) + "K";
    t.billboard = true;
  }
  GameObject& canvas = w->CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 12; ++i) {
    GameObject& e = w->CreateGameObject("E", &canvas.transform());
    auto& rt = e.AddComponent<RectTransform>();
    // Fractional sizes keep the images off the sprite's own 37 by 23: i = 1 gives 63.3 by 27.7.
    rt.SetSizeDelta({50.0f + 13.3f * i, 20.0f + 7.7f * i});
    rt.SetAnchoredPosition({(i % 3 - 1) * 230.0f, (i / 3) * 140.0f - 500.0f});
    // Elements 2, 5, 8 and 11 are texts, scaled by 1.37 so that they need stretching too; the
    // other eight are images.
    if (i % 3 == 2) {
      rt.transform().SetLocalScale(glm::vec3(1.37f));
      auto& t = e.AddComponent<Text>();
      t.text = "Level " + std::to_string(i);
      t.color = Color(1.0f, 0.8f, 0.2f, 0.8f);
    } else {
      auto& img = e.AddComponent<Image>();
      img.sprite = pattern;
      img.color = Color(1.0f, 1.0f - 0.05f * i, 1.0f, 1.0f - 0.04f * i);
    }
  }
  w.Step();
  // Taken as a copy, since it has to survive the frames drawn after it.
  const std::vector<uint8_t> first = screen.display().lastFrame();
  ASSERT_FALSE(first.empty());
  // Zero kept stretches shows that the reference frame was drawn entirely by the renderer's own
  // stretching. Otherwise the comparison below could set kept copies against kept copies.
  EXPECT_EQ(Stats(w).keptStretches, 0);
  w.Step(2);
  // The field and the canvas hold 12 scaled drawings each, 24 in all. The count guards the
  // comparison after it, which would prove nothing if no kept stretch had been used.
  EXPECT_GT(Stats(w).keptStretches, 12) << "the scaled copies come from kept stretches";
  // Compared byte for byte, without the tolerance used for single pixels.
  EXPECT_TRUE(screen.display().lastFrame() == first) << "kept stretches change the picture";
}

}  // namespace
