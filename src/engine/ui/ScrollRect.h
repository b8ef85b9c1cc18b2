#pragma once
// A scroll view: a content rectangle moved inside a viewport by a finger drag or the mouse wheel,
// kept within bounds, and coasting after a flick. The content must be a direct child of the
// viewport (by default "viewport" and "viewport/content" under the scroll view); whoever fills the
// content sizes it. A RectMask2D on the viewport clips what lies outside.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of speed left after one second of coasting
  float scrollSensitivity = 90.0f;  // pixels per wheel notch

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }
  // How far the content may move from its resting place, per axis (0 when it fits the viewport).
  glm::vec2 ScrollRange() const;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool Ready() const { return content && viewport && content->transform().parent() == &viewport->transform(); }
  // The pointer in the viewport's local space.
  bool Local(const glm::vec2& screen, glm::vec2& out) const;
  // Moves the content to `p` (its local position in the viewport), within bounds and along the
  // allowed axes; returns where it ended.
  glm::vec2 MoveTo(glm::vec2 p);

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  bool warned_ = false;
};

}  // namespace engine
