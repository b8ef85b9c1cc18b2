#pragma once
// The layout rectangle of a UI element, beside its Transform. Anchors are fractions of the parent's
// rectangle, the pivot a fraction of this one, both from the bottom-left corner. The Transform's
// local position stays the truth (tweens move it); the anchored position is read from it: the
// pivot's offset from the anchor reference point. When a rectangle changes size, its children keep
// their anchored positions, as anchoring promises.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const glm::vec2& v);
  void SetAnchorMax(const glm::vec2& v);
  void SetPivot(const glm::vec2& v);
  void SetSizeDelta(const glm::vec2& v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& p);
  glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
  void SetOffsetMin(const glm::vec2& v);
  void SetOffsetMax(const glm::vec2& v);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Corners in world space (for the overlay canvas, world = screen pixels): bottom-left, top-left,
  // top-right, bottom-right.
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  // The screen point in this rectangle's local space; false when the element is collapsed (scale 0).
  bool ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const;
  bool ContainsScreenPoint(const glm::vec2& screen) const;

  // The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;

 private:
  static Rect RectFor(const Rect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 sizeDelta);
  static glm::vec2 ReferenceFor(const Rect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot);
  Rect ParentRectOrEmpty() const;
  // Applies a change that keeps the anchored position and carries the children along.
  template <class F>
  void Change(F&& f);
  void ParentResized(const Rect& before, const Rect& after);
  void ChildrenFollow(const Rect& before, const Rect& after);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
