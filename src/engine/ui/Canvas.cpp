/*
 * Fits a root canvas to the screen, registers canvases with the render system while they are
 * enabled, and flattens a canvas tree into a list of graphics in draw order. The walk passes group
 * alpha, raycast and interactable flags and the mask rectangle down by value, so siblings never
 * see each other's settings. Clipping and the full-screen test compare world corners straight with
 * screen pixels, which relies on FitScreen placing the root rectangle exactly over the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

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

void Canvas::FitScreen() {
  // A nested canvas keeps the layout it was given; only the root is forced to the screen.
  if (!isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform().SetLocalScale(glm::vec3(1.0f));
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  // The pivot is the centre, so a 720 × 1280 screen puts it at (360, 640) and the bottom-left
  // corner at pixel (0, 0).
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
  // Looks the system up without adding it, so switching a canvas off does not create a renderer.
  if (auto* rs = gameObject().world().GetSystem<RenderSystem>()) rs->RemoveCanvas(*this);
}

void CanvasGroup::SetInteractable(bool on) {
  // A bump makes buttons walk their groups again, so setting the same value must not cause one.
  if (interactable_ == on) return;
  interactable_ = on;
  Transform::BumpAncestryVersion();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  Transform::BumpAncestryVersion();
}

namespace {
struct Clip {
  bool on = false;
  Rect rect{};
};

// The screen rectangle of an element (the bounds of its corners), cut to the clip above it.
Clip Narrow(const Clip& above, const RectTransform& rt) {
  glm::vec3 c[4];
  rt.GetWorldCorners(c);
  // A rotated element is clipped by the upright box around its corners, not by its true outline.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  if (above.on) {
    x0 = std::max(x0, above.rect.x);
    y0 = std::max(y0, above.rect.y);
    x1 = std::min(x1, above.rect.x + above.rect.width);
    y1 = std::min(y1, above.rect.y + above.rect.height);
  }
  // Rectangles that do not meet get size 0, not a negative one: x 0..100 under a clip of 150..300
  // gives x0 = 150, x1 = 100 and width 0.
  return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

bool Outside(const Clip& clip, const Graphic& g) {
  if (!clip.on) return false;
  const RectTransform* rt = g.rectTransform();
  if (!rt) return false;
  const Clip own = Narrow(clip, *rt);
  return own.rect.width <= 0.0f || own.rect.height <= 0.0f;
}

void Walk(const Transform& t, float alpha, bool blocks, bool interactable, Clip clip, std::vector<GraphicVisit>& out) {
  const GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  bool masks = false;
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      if (g->ignoreParentGroups()) {
        // Replaces what came from above instead of combining with it; otherwise 0.5 under 0.5
        // gives 0.25.
        alpha = g->alpha;
        blocks = g->blocksRaycasts;
        interactable = g->interactable();
      } else {
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable();
      }
    } else if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->enabled()) {
      masks = true;
    }
  }
  // Groups and masks are read before any graphic is added, so they also apply to graphics on their
  // own object, whatever the component order.
  if (masks) {
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) clip = Narrow(clip, *rt);
    if (clip.rect.width <= 0.0f || clip.rect.height <= 0.0f) return;  // nothing under it can show
  }
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || Outside(clip, *g)) continue;
    out.push_back({g, alpha, blocks, interactable, clip.on, clip.rect});
  }
  // Children follow their parent's graphics in the list, so they draw on top of it.
  for (const Transform* child : t.children()) Walk(*child, alpha, blocks, interactable, clip, out);
}
}  // namespace

void CollectGraphics(const Canvas& canvas, std::vector<GraphicVisit>& out) {
  Walk(canvas.transform(), 1.0f, true, true, Clip{}, out);
}

bool CoversScreen(const GraphicVisit& v) {
  if (v.clipped || v.alpha < 1.0f || !v.graphic->IsOpaque()) return false;
  const RectTransform* rt = v.graphic->rectTransform();
  if (!rt) return false;
  glm::vec3 c[4];  // bottom-left, top-left, top-right, bottom-right
  rt->GetWorldCorners(c);
  const float e = 0.01f;
  // With the edges upright to within 0.01 pixel, the bottom-left and top-right corners are enough
  // to judge the cover.
  const bool upright = std::abs(c[0].x - c[1].x) < e && std::abs(c[2].x - c[3].x) < e && std::abs(c[0].y - c[3].y) < e &&
                       std::abs(c[1].y - c[2].y) < e;
  return upright && c[0].x <= 0.0f && c[0].y <= 0.0f && c[2].x >= static_cast<float>(Screen::width) &&
         c[2].y >= static_cast<float>(Screen::height);
}

}  // namespace engine
