/*
 * Sizes root canvases to the screen, registers enabled canvases with the render system and lists
 * the graphics under a canvas with the group settings that apply to them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (p->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

// Nested canvases keep their own layout. On a 1920 by 1080 screen the size is 1920 by 1080 and the
// centre pivot goes to (960, 540).
void Canvas::FitScreen() {
  if (!isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform().SetLocalScale(glm::vec3(1.0f));
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  rt->SetAnchoredPosition({Screen::width * 0.5f, Screen::height * 0.5f});
}

void Canvas::Awake() { FitScreen(); }

void Canvas::OnEnable() {
  FitScreen();
  World& w = gameObject().world();
  w.GetOrAddSystem<RenderSystem>().AddCanvas(*this);
  w.GetOrAddSystem<EventSystem>();
}

void Canvas::OnDisable() {
  if (auto* rs = gameObject().world().GetSystem<RenderSystem>()) rs->RemoveCanvas(*this);
}

namespace {
// The settings are passed by value, so a group affects its own object and its descendants but not
// siblings. Nested alphas multiply: 0.5 inside 0.5 gives 0.25. An inactive object cuts off its
// whole subtree.
void Walk(const Transform& t, float alpha, bool blocks, bool interactable, std::vector<GraphicVisit>& out) {
  const GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      if (g->ignoreParentGroups) {
        alpha = g->alpha;
        blocks = g->blocksRaycasts;
        interactable = g->interactable;
      } else {
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
      }
    }
  }
  // A second pass, so a group counts for its object's graphics whatever the component order.
  // Parents are listed before their children.
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back({g, alpha, blocks, interactable});
  }
  for (const Transform* child : t.children()) Walk(*child, alpha, blocks, interactable, out);
}
}  // namespace

// Starts at the canvas itself, so groups above it have no effect. Results are appended; out is not
// cleared.
void CollectGraphics(const Canvas& canvas, std::vector<GraphicVisit>& out) {
  Walk(canvas.transform(), 1.0f, true, true, out);
}

}  // namespace engine
