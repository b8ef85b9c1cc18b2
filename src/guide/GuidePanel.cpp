/*
 * Draws one guide at a time from parts that are bound by name. StartGuide and StartAimGuide record
 * the guide, show the panel, place the finger, size the mask rectangle, hand that rectangle to
 * GuideMask and then switch the caption. The finger methods also store the plain move in gesture,
 * without the offsets used to draw it. Every way of closing ends in HideUI, which resets the
 * record and stops the finger.
 */
#include "guide/GuidePanel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "guide/GuideMask.h"
#include "runtime/GameObjectCenter.h"
#include "ui/ChildBinder.h"

namespace {

// An unbound reference is skipped, so a scene lacking one of the optional parts still shows the
// rest.
void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetShown(const engine::Ref<engine::Transform>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// The finger's tip sits this far left of, and above, the point the finger object is placed at.
constexpr glm::vec2 kTapOffset{39.0f, -39.0f};
// How far below its two points the finger object is placed while it slides.
constexpr float kSlideDrop = 18.0f;

}  // namespace

void GuidePanel::Awake() { BindChildren(); }

void GuidePanel::BindChildren() {
  // Awake and BuyPoint both come here, in either order. A second pass would hide the aim marker
  // again.
  if (bound_) return;
  bound_ = true;
  ChildBinder ui(*this);
  ui.Bind(guideMask_, "Mask").Bind(frame_, "mask/Frame").Bind(mask, "mask").Bind(finger, "finger").Bind(buy, "buy").Bind(aim, "aim");
  ui.Bind(text_buy, "text_buy").Bind(text_merge, "text_merge").Bind(text_aim, "text_aim").Bind(text_battle, "text_battle");
  SetShown(aim, false);
}

void GuidePanel::StartGuide(GuideIndex index, glm::vec3 p, float w, float h, bool isText,
                            const std::function<void(engine::Transform&)>& action) {
  guide_index = index;
  ShowUI(PanelArgs{});
  if (action && finger) action(*finger);
  // Both sides must be positive; a single zero already counts as no dimming.
  const bool dimmed = w > 0.0f && h > 0.0f;
  SetShown(frame_, dimmed);
  if (mask) {
    if (dimmed) {
      mask->transform().SetLocalPosition(p);
      mask->SetSizeDelta({w, h});
    } else {
      // No size: the cut-out is the whole guide layer, so nothing is dimmed and every touch passes.
      mask->transform().SetLocalPosition(glm::vec3(0.0f));
      engine::Transform* layer = GameObjectCenter::Instance() ? GameObjectCenter::Instance()->guideParent.get() : nullptr;
      engine::RectTransform* layerRect = layer ? layer->gameObject().GetComponent<engine::RectTransform>() : nullptr;
      // The screen size stands in when the guide layer or its rectangle cannot be found.
      mask->SetSizeDelta(layerRect ? layerRect->rect().size() : glm::vec2(engine::Screen::width, engine::Screen::height));
    }
  }
  // GuideMask reads the rectangle's corners during this call, so position and size must be final
  // by now.
  if (guideMask_) guideMask_->SetTarget(mask.get());
  // Clears the caption of the guide before, also when this one has none.
  HideText();
  if (isText) ShowText(index);
}

void GuidePanel::StartAimGuide() {
  ShowUI(PanelArgs{});
  guide_index = GuideIndex::Ballistic;
  // The aim marker belongs to this guide alone and stays on until HideUI.
  SetShown(aim, true);
  SetShown(frame_, true);
  if (mask && aim) {
    mask->transform().SetLocalPosition(aim->localPosition());
    mask->SetSizeDelta({100.0f, 100.0f});
  }
  if (guideMask_) guideMask_->SetTarget(mask.get());
  if (aim) FingerTap(glm::vec2(aim->localPosition()) + glm::vec2(0.0f, 9.0f));  // the aim's finger sits a little higher
  HideText();
  ShowText(GuideIndex::Ballistic);
}

void GuidePanel::EndedGuide() { HideUI(); }

void GuidePanel::HideUI() {
  // However the panel goes (the manager, the gold rush), no guide is left recorded as showing.
  guide_index = GuideIndex::None;
  gesture = {};
  // The marker is hidden here so that the next ordinary guide does not show it.
  SetShown(aim, false);
  if (finger) {
    // The slide loops without end, so hiding the finger alone would leave its tween running.
    engine::Tweens::Kill(*finger);
    SetShown(finger, false);
  }
  UIPanelBase::HideUI();
}

void GuidePanel::ShowText(GuideIndex index) {
  switch (index) {
    case GuideIndex::Buy: SetShown(text_buy, true); break;
    case GuideIndex::Merge: SetShown(text_merge, true); break;
    case GuideIndex::Battle1: SetShown(text_battle, true); break;
    case GuideIndex::Ballistic: SetShown(text_aim, true); break;
    // None and Battle2 have no caption of their own.
    default: break;
  }
}

void GuidePanel::HideText() {
  for (auto* t : {&text_buy, &text_merge, &text_aim, &text_battle}) SetShown(*t, false);
}

void GuidePanel::SetFingerTapping(bool on) {
  if (!finger) return;
  if (auto* animator = finger->gameObject().GetComponent<engine::Animator>()) animator->SetBool("tap", on);
}

void GuidePanel::FingerTap(glm::vec2 at) {
  if (!finger) return;
  SetShown(finger, true);
  // A slide still looping from an earlier guide would carry the finger away from the tap point.
  engine::Tweens::Kill(*finger);
  finger->SetLocalScale(glm::vec3(1.0f));
  // A tap at (100, 50) places the finger object at (139, 11), which brings its tip onto the point.
  finger->SetLocalPosition(glm::vec3(at + kTapOffset, 0.0f));
  SetFingerTapping(true);
  gesture = {false, at, at};
}

void GuidePanel::FingerSlide(glm::vec2 p1, glm::vec2 p2, float seconds) {
  if (!finger) return;
  SetShown(finger, true);
  finger->SetLocalScale(glm::vec3(1.0f));
  finger->SetLocalPosition(glm::vec3(p1.x, p1.y - kSlideDrop, 0.0f));
  SetFingerTapping(false);
  engine::Tweens::Kill(*finger);
  // The tween is given only its end, so the start is the position set above. From (0, 0) to (100,
  // 200) the object moves from (0, -18) to (139, 182).
  engine::Tweens::LocalMove(*finger, glm::vec3(p2.x + kTapOffset.x, p2.y - kSlideDrop, 0.0f), seconds)
      .SetEase(engine::Ease::OutQuart)
      .SetLoops(-1);
  gesture = {true, p1, p2};
}

glm::vec3 GuidePanel::BuyPoint() {
  // The caller needs this point before it calls StartGuide, when Awake may not have run yet.
  BindChildren();
  return buy ? buy->localPosition() : glm::vec3(0.0f);
}

// World x and y are taken as the screen position; z is dropped.
glm::vec2 GuidePanel::ToScreen(glm::vec2 local) const { return glm::vec2(transform().TransformPoint(glm::vec3(local, 0.0f))); }

void GuidePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GuidePanel>("GuidePanel").Inherit<UIPanelBase>();
}
