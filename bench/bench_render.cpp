// One off-screen frame of a busy battle: 150 boxes, 300 billboards, 60 text labels and a
// full-screen UI of 200 elements, drawn by the software renderer headless runs use; and the same
// frame under a panel that hides it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// parts: 1 = the field, 2 = the UI, 4 = an opaque full-screen panel over both.
void BuildScene(World& w, int parts) {
  GameObject& cam = w.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 14, -10});
  cam.transform().SetEulerAngles({50, 0, 0});
  cam.AddComponent<Camera>();

  Sprite tank = Sprite::Solid("tank", 96, 96, 0x4F8A3CFF);
  for (int i = 0; i < 150 && (parts & 1); ++i) {
    GameObject& b = w.CreateGameObject("Brick");
    b.transform().SetPosition({(i % 10 - 4.5f) * 1.1f, 0.5f, (i / 10) * 1.1f});
    auto& box = b.AddComponent<BoxRenderer>();
    box.color = Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.9f - (i % 5) * 0.1f);
  }
  for (int i = 0; i < 300 && (parts & 1); ++i) {
    GameObject& s = w.CreateGameObject("Bullet");
    s.transform().SetPosition({(i % 20 - 10) * 0.5f, 1.0f, (i / 20) * 1.0f});
    s.transform().SetLocalScale(glm::vec3(0.4f));
    auto& sr = s.AddComponent<SpriteRenderer>();
    sr.sprite = tank;
    sr.billboard = true;
  }
  for (int i = 0; i < 60 && (parts & 1); ++i) {
    GameObject& l = w.CreateGameObject("Label");
    l.transform().SetPosition({(i % 10 - 4.5f) * 1.1f, 1.2f, (i / 10) * 2.2f});
    auto& t = l.AddComponent<TextMesh>();
    t.text = std::to_string(1000 + i * 37) + "K";
    t.billboard = true;
  }
  if (!(parts & 2)) return;
  GameObject& canvas = w.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  Sprite icon = Sprite::Solid("icon", 64, 64, 0xE8B83AFF);
  for (int i = 0; i < 200; ++i) {
    GameObject& e = w.CreateGameObject("E" + std::to_string(i), &canvas.transform());
    auto& rt = e.AddComponent<RectTransform>();
    if (i == 0) {
      rt.SetAnchorMin({0, 0});
      rt.SetAnchorMax({1, 1});
      rt.SetSizeDelta({0, 0});
      e.AddComponent<Image>().color = Color(0, 0, 0, 0.2f);  // a full-screen dimmer
      continue;
    }
    rt.SetSizeDelta({120, 48});
    rt.SetAnchoredPosition({(i % 5 - 2) * 140.0f, (i / 5 - 20) * 30.0f});
    if (i % 4 == 0) {
      auto& t = e.AddComponent<Text>();
      t.text = "Level " + std::to_string(i);
      t.fontSize = 22;
    } else {
      e.AddComponent<Image>().sprite = icon;
    }
  }
  if (!(parts & 4)) return;
  // A panel with an opaque backdrop over the whole screen, and a few elements of its own.
  GameObject& panel = w.CreateGameObject("Panel", &canvas.transform());
  auto& prt = panel.AddComponent<RectTransform>();
  prt.SetAnchorMin({0, 0});
  prt.SetAnchorMax({1, 1});
  prt.SetSizeDelta({0, 0});
  panel.AddComponent<Image>().color = Color::FromBytes(30, 40, 70);
  for (int i = 0; i < 20; ++i) {
    GameObject& e = w.CreateGameObject("P" + std::to_string(i), &panel.transform());
    auto& rt = e.AddComponent<RectTransform>();
    rt.SetSizeDelta({600, 48});
    rt.SetAnchoredPosition({0.0f, (i - 10) * 60.0f});
    e.AddComponent<Image>().sprite = icon;
  }
}

void BM_OffscreenFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  RegisterRenderTypes();
  {
    WorldOptions o;
    o.randomSeed = false;
    World w(o);
    w.GetOrAddSystem<RenderSystem>();
    Display& display = w.AddSystem<Display>();
    if (!display.Open(true, "bench")) {
      state.SkipWithError("no display");
      return;
    }
    display.SetDrawEveryFrame(true);
    BuildScene(w, static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60.0f);  // warm caches (text, textures)
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w.Frame(1.0f / 60.0f);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
    const auto& st = w.GetSystem<RenderSystem>()->stats();
    state.counters["ms_per_frame"] = ms;
    state.counters["share_of_16.7ms_%"] = ms / 16.7 * 100.0;
    state.counters["field_items"] = st.fieldItems;
    state.counters["ui_graphics"] = st.uiGraphics;
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["field_covered"] = st.fieldCovered ? 1 : 0;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// 3: the whole frame; 1: the field alone; 2: the UI alone; 7: the whole frame under a panel with an
// opaque full-screen backdrop.
BENCHMARK(BM_OffscreenFrame)->Arg(3)->Arg(1)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
