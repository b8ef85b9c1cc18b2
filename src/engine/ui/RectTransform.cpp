/*
 * Works out layout rectangles from anchors, pivot and size delta, and keeps anchored positions
 * steady when these change. Rectangles are not stored: rect() climbs through the parents on each
 * call, and the results of layout are written to the Transform's local position. The anchor, pivot
 * and size setters go through Change, which compares the rectangle before and after and passes a
 * difference down the tree through ChildrenFollow and ParentResized.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Rect RectTransform::RectFor(const Rect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 sizeDelta) {
  // Stretched anchors make sizeDelta a difference: a 400 wide parent, anchors 0 to 1 and -20 give
  // 380. Equal anchors make it the size itself.
  glm::vec2 size = parent.size() * (aMax - aMin) + sizeDelta;
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::ReferenceFor(const Rect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot) {
  // The reference is the pivot's place within the anchor span: a parent from -200 to 200, anchors
  // 0.25 to 0.75 and pivot 0 give -100.
  return parent.min() + parent.size() * (aMin + (aMax - aMin) * pivot);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
  const RectTransform* p = parentRect();
  // Without a parent rectangle, anchors add nothing and sizeDelta is the whole size.
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return RectFor(ParentRectOrEmpty(), anchorMin_, anchorMax_, pivot_, sizeDelta_); }

glm::vec2 RectTransform::anchoredPosition() const {
  glm::vec2 ref = ReferenceFor(ParentRectOrEmpty(), anchorMin_, anchorMax_, pivot_);
  return glm::vec2(transform().localPosition()) - ref;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
  glm::vec2 ref = ReferenceFor(ParentRectOrEmpty(), anchorMin_, anchorMax_, pivot_);
  glm::vec3 lp = transform().localPosition();
  transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

template <class F>
void RectTransform::Change(F&& f) {
  // Read before the change, because the reference point moves with the anchors and pivot.
  glm::vec2 ap = anchoredPosition();
  Rect before = rect();
  f();
  SetAnchoredPosition(ap);
  Rect after = rect();
  if (!(before == after)) ChildrenFollow(before, after);
}

void RectTransform::ChildrenFollow(const Rect& before, const Rect& after) {
  for (Transform* c : transform().children()) {
    // A child without a RectTransform stays put, and the walk does not go below it.
    if (auto* rt = c->gameObject().GetComponent<RectTransform>()) rt->ParentResized(before, after);
  }
}

void RectTransform::ParentResized(const Rect& before, const Rect& after) {
  // The parent already has its new size, so the old reference must come from the rectangle passed
  // in. A child anchored to the right edge of a centred parent growing from 100 to 200 shifts by
  // 50.
  glm::vec2 shift = ReferenceFor(after, anchorMin_, anchorMax_, pivot_) - ReferenceFor(before, anchorMin_, anchorMax_, pivot_);
  if (shift != glm::vec2(0.0f)) {
    glm::vec3 lp = transform().localPosition();
    transform().SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
  }
  Rect mineBefore = RectFor(before, anchorMin_, anchorMax_, pivot_, sizeDelta_);
  Rect mineAfter = RectFor(after, anchorMin_, anchorMax_, pivot_, sizeDelta_);
  if (!(mineBefore == mineAfter)) ChildrenFollow(mineBefore, mineAfter);
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(const glm::vec2& v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const glm::vec2& v) {
  Change([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 sd = sizeDelta_;
  // Solves RectFor for sizeDelta: 300 in a 400 wide parent with anchors 0 to 1 needs -100.
  sd[i] = size - ParentRectOrEmpty().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
  glm::vec2 delta = v - offsetMin();
  // Moves one corner while the opposite one stays. At width 100, pivot 0.5 and position 0, moving
  // the minimum from -50 to -30 gives size 80 and position 10, so the maximum remains 50.
  // SetSizeDelta restores the old position, so the new one is set last.
  glm::vec2 ap = anchoredPosition() + delta * (glm::vec2(1.0f) - pivot_);
  SetSizeDelta(sizeDelta_ - delta);
  SetAnchoredPosition(ap);
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
  glm::vec2 delta = v - offsetMax();
  glm::vec2 ap = anchoredPosition() + delta * pivot_;
  SetSizeDelta(sizeDelta_ + delta);
  SetAnchoredPosition(ap);
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
  Rect r = rect();
  const glm::mat4& m = transform().localToWorldMatrix();
  corners[0] = glm::vec3(m * glm::vec4(r.x, r.y, 0, 1));
  corners[1] = glm::vec3(m * glm::vec4(r.x, r.y + r.height, 0, 1));
  corners[2] = glm::vec3(m * glm::vec4(r.x + r.width, r.y + r.height, 0, 1));
  corners[3] = glm::vec3(m * glm::vec4(r.x + r.width, r.y, 0, 1));
}

bool RectTransform::ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const {
  // The overlay canvas maps world x, y to screen pixels; invert the 2D part of the matrix.
  const glm::mat4& m = transform().localToWorldMatrix();
  // glm indexes column first, so b is how much local y adds to screen x.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (std::abs(det) < 1e-9f) return false;
  glm::vec2 p = screen - glm::vec2(m[3][0], m[3][1]);
  // With scale 2 and origin (100, 100), screen (120, 140) gives p = (20, 40), det = 4 and local
  // (10, 20).
  local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace engine
