#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

int ClickEvent::AddListener(std::function<void()> fn) {
  listeners_.emplace_back(next_, std::move(fn));
  // Ids count up and are not reused, so an old id cannot remove a later listener.
  return next_++;
}

void ClickEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ClickEvent::Invoke() {
  // A listener may add or remove listeners (or destroy the button): call a copy.
  auto calls = listeners_;
  for (auto& [id, fn] : calls) {
    if (fn) fn();
  }
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && GroupsAllow(); }

bool Button::WalkGroups() const {
  // A group above that is not interactable switches the button off too.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) return true;
      }
    }
  }
  return true;
}

bool Button::GroupsAllow() const {
  // A button that is not live hears of no group switching on an inactive ancestor: ask each time.
  const uint64_t version = Transform::ancestryVersion();
  if (groupsSeen_ == version && isActiveAndEnabled()) return groupsAllow_;
  groupsSeen_ = version;
  groupsAllow_ = WalkGroups();
  return groupsAllow_;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnEnable() {
  groupsSeen_ = 0;
  transform().AddAncestryWatcher();
}

void Button::OnDisable() {
  transform().RemoveAncestryWatcher();
  pressed_ = false;
  tinted_ = nullptr;
  if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::LateUpdate() {
  Graphic* g = Target();
  if (!g) return;
  const Color& tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (g == tinted_ && tint == tint_) return;
  g->SetTint(tint);
  tinted_ = g;
  tint_ = tint;
}

}  // namespace engine
