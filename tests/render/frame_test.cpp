// Off-screen frames of known scenes: the colours land where boxes, images and text are drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "harness/Offscreen.h"

using namespace engine;
using nlohmann::json;

namespace {

bool Near(std::array<uint8_t, 4> p, int r, int g, int b, int tol = 6) {
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

// Bright pixels in a screen rectangle (bottom-left origin).
int WhitePixels(const harness::Offscreen& o, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      auto p = o.Pixel(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
    }
  }
  return n;
}

const json kScene = json::parse(R"({ "name": "Root", "children": [
  { "name": "Camera", "components": [ { "type": "Camera", "fieldOfView": 60, "backgroundColor": "#102030" } ] },
  { "name": "Near", "position": [1, 0, 6],
    "components": [ { "type": "BoxRenderer", "size": [1, 1, 1], "color": "#00FF00", "shaded": false } ] },
  { "name": "Far", "position": [0, 0, 10],
    "components": [ { "type": "BoxRenderer", "size": [4, 4, 1], "color": "#FF0000", "shaded": false } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "Blue", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [100, 100], "anchoredPosition": [60, -60] },
      { "type": "Image", "color": "#0000FF" } ] },
    { "name": "Faded", "components": [
      { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [100, 100], "anchoredPosition": [-60, -60] },
      { "type": "CanvasGroup", "alpha": 0 } ],
      "children": [ { "name": "White", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
    { "name": "Label", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [400, 80], "anchoredPosition": [0, 100] },
      { "type": "Text", "text": "HELLO", "fontSize": 48, "alignment": "MiddleCenter" } ] }
  ] }
] })");

TEST(Frame, BoxesImagesAndTextLandWhereTheyAreDrawn) {
  harness::TestWorld w;
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok()) << SDL_GetError();
  ASSERT_NE(Instantiate(*w, kScene), nullptr);
  w.Step();
  ASSERT_FALSE(screen.display().lastFrame().empty());

  EXPECT_TRUE(Near(screen.Pixel(5, 640), 0x10, 0x20, 0x30)) << "background at the left edge";
  EXPECT_TRUE(Near(screen.Pixel(300, 640), 255, 0, 0)) << "the far box around the centre";
  // The near box was added first but is nearer: it covers the far one where they overlap.
  EXPECT_TRUE(Near(screen.Pixel(550, 640), 0, 255, 0)) << "the near box over the far one";
  EXPECT_TRUE(Near(screen.Pixel(60, 1220), 0, 0, 255)) << "the UI image at the top-left";
  EXPECT_TRUE(Near(screen.Pixel(660, 1220), 0x10, 0x20, 0x30)) << "an image under a group of alpha 0";
  // The text's glyphs fill part of its rectangle and nothing above it.
  EXPECT_GT(WhitePixels(screen, 160, 60, 560, 140), 400);
  EXPECT_EQ(WhitePixels(screen, 160, 150, 560, 220), 0);
}

TEST(Frame, UiDrawsOverTheFieldAndLaterSiblingsOnTop) {
  harness::TestWorld w;
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok());
  GameObject* root = Instantiate(*w, kScene);
  ASSERT_NE(root, nullptr);
  // Stretch the blue image over the whole screen, then put the label after it.
  auto* blue = root->transform().Find("Canvas/Blue")->gameObject().GetComponent<RectTransform>();
  blue->SetAnchorMin({0, 0});
  blue->SetAnchorMax({1, 1});
  blue->SetSizeDelta({0, 0});
  blue->SetAnchoredPosition({0, 0});
  w.Step();
  EXPECT_TRUE(Near(screen.Pixel(300, 640), 0, 0, 255)) << "UI covers the field";
  EXPECT_GT(WhitePixels(screen, 160, 60, 560, 140), 400) << "the label is a later sibling, drawn on top";
  blue->transform().SetAsLastSibling();
  w.Step();
  EXPECT_EQ(WhitePixels(screen, 160, 60, 560, 140), 0) << "moved last, the image covers the label";
}

TEST(Fonts, ChineseGlyphsComeFromTheFallbackFont) {
  ASSERT_TRUE(Fonts::Available());
  TextSettings s;
  s.fontSize = 32;
  // DejaVu has no CJK glyphs: without a fallback both would render as the same empty box.
  auto a = Fonts::Render("你", s);
  auto b = Fonts::Render("好", s);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width(), b->width());
  ASSERT_EQ(a->height(), b->height());
  SDL_Surface* sa = a->surface();
  SDL_Surface* sb = b->surface();
  EXPECT_NE(std::memcmp(sa->pixels, sb->pixels, static_cast<size_t>(sa->pitch) * sa->h), 0);
  EXPECT_EQ(Fonts::Render("", s), nullptr);
  EXPECT_EQ(Fonts::Render("好", s), b) << "one texture for the same text and settings";
}

TEST(Fonts, WrappingBreaksAtSpacesAndBetweenChineseCharacters) {
  TextSettings s;
  s.fontSize = 24;
  glm::ivec2 one = Fonts::Measure("aaa bbb", s);
  glm::ivec2 line = Fonts::Measure("aaa", s);
  struct Case {
    const char* text;
    int lines;
  };
  s.wrapWidth = one.x + 2;
  for (Case c : {Case{"aaa bbb", 1}, Case{"aaa bbb ccc", 2}, Case{"aaa\nbbb", 2}, Case{"aaa bbb ccc ddd eee fff", 3}}) {
    glm::ivec2 m = Fonts::Measure(c.text, s);
    EXPECT_EQ(m.y, line.y + (c.lines - 1) * line.y) << c.text;
    EXPECT_LE(m.x, s.wrapWidth) << c.text;
  }
  // Chinese has no spaces: it breaks between characters.
  s.wrapWidth = Fonts::Measure("你好", s).x + 2;
  EXPECT_GT(Fonts::Measure("你好你好你好", s).y, 2 * line.y);
}

}  // namespace

// A nine-sliced image at a scale that puts its pieces' edges between pixels (a panel scaling in) is
// still whole: no pixel of the background shows through between the pieces, at any of the scales.
TEST(Frame, ANineSlicedImageScaledBetweenPixelsHasNoSeams) {
  harness::TestWorld w;
  harness::Offscreen screen(w);
  ASSERT_TRUE(screen.ok()) << SDL_GetError();
  std::vector<uint8_t> rgba(30 * 30 * 4, 255);  // white, borders included
  auto data = std::make_shared<SpriteData>();
  data->texture = Texture::FromPixels("slices", 30, 30, rgba.data());
  data->width = data->height = 30;
  data->border = glm::vec4(10.0f);
  const Sprite slices(data);

  GameObject& cam = w->CreateGameObject("Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::FromBytes(0, 0, 0);
  GameObject& canvas = w->CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& panel = w->CreateGameObject("Panel", &canvas.transform());
  auto& rt = panel.AddComponent<RectTransform>();
  rt.SetSizeDelta({401.3f, 299.7f});
  auto& img = panel.AddComponent<Image>();
  img.sprite = slices;
  img.type = ImageType::Sliced;
  for (float scale : {0.853f, 0.917f, 0.9613f, 1.0f, 1.037f}) {
    panel.transform().SetLocalScale(glm::vec3(scale));
    w.Step();
    // Inside the image, a pixel clear of its outer edge.
    const int halfW = static_cast<int>(401.3f * scale / 2) - 2, halfH = static_cast<int>(299.7f * scale / 2) - 2;
    int dark = 0;
    for (int y = 640 - halfH; y < 640 + halfH; ++y) {
      for (int x = 360 - halfW; x < 360 + halfW; ++x) dark += screen.Pixel(x, y)[0] < 200;
    }
    EXPECT_EQ(dark, 0) << "scale " << scale;
  }
}
