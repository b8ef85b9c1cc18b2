#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
RectTransform* ChildRect(const Transform& t, const char* path) {
  Transform* found = t.Find(path);
  return found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void ScrollRect::Awake() {
  if (!viewport) viewport.Reset(ChildRect(transform(), "viewport"));
  if (!content && viewport) content.Reset(ChildRect(viewport->transform(), "content"));
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

bool ScrollRect::Local(const glm::vec2& screen, glm::vec2& out) const {
  return viewport && viewport->ScreenPointToLocalPoint(screen, out);
}

glm::vec2 ScrollRect::ScrollRange() const {
  if (!Ready()) return glm::vec2(0.0f);
  const Rect v = viewport->rect(), c = content->rect();
  return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

glm::vec2 ScrollRect::MoveTo(glm::vec2 p) {
  const glm::vec3 now = content->transform().localPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // The content's rectangle in the viewport: left edge no further right than the viewport's, top
  // edge no lower than its top, and no further than the range beyond.
  const Rect v = viewport->rect(), c = content->rect();
  const glm::vec2 range = ScrollRange();
  if (horizontal) {
    const float rest = v.x - c.x;  // left edges aligned
    p.x = std::clamp(p.x, rest - range.x, rest);
  }
  if (vertical) {
    const float rest = (v.y + v.height) - (c.y + c.height);  // top edges aligned
    p.y = std::clamp(p.y, rest, rest + range.y);
  }
  if (p.x != now.x || p.y != now.y) content->transform().SetLocalPosition({p.x, p.y, now.z});
  return p;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!Ready()) return;
  // From where the finger went down, so the content follows it exactly despite the drag threshold.
  if (!Local(e.pressPosition, pointerStart_)) return;
  dragging_ = true;
  contentStart_ = glm::vec2(content->transform().localPosition());
  lastPosition_ = contentStart_;
  StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  glm::vec2 at;
  if (!dragging_ || !Ready() || !Local(e.position, at)) return;
  MoveTo(contentStart_ + (at - pointerStart_));
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  if (!Ready()) return;
  glm::vec2 d = e.scrollDelta;
  // A wheel turned away from the player shows what is above: the content moves down.
  if (vertical && !horizontal && d.y == 0.0f) d.y = -d.x;
  StopMovement();
  MoveTo(glm::vec2(content->transform().localPosition()) + glm::vec2(-d.x, -d.y) * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  if (!Ready()) {
    if (!warned_ && (content || viewport)) {
      Log::Warn("ScrollRect on \"{}\": its content must be a child of its viewport", gameObject().name);
      warned_ = true;
    }
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  const glm::vec2 pos(content->transform().localPosition());
  if (dragging_) {
    // The flick speed is what the finger did over the last frames.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, (pos - lastPosition_) / dt, std::min(1.0f, dt * 10.0f));
  } else if (inertia && velocity_ != glm::vec2(0.0f) && dt > 0.0f) {
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.0f) StopMovement();
    const glm::vec2 want = pos + velocity_ * dt;
    const glm::vec2 got = MoveTo(want);
    // An edge stops the coast on that axis.
    if (got.x != want.x) velocity_.x = 0.0f;
    if (got.y != want.y) velocity_.y = 0.0f;
  } else {
    velocity_ = glm::vec2(0.0f);
    MoveTo(pos);  // whoever moved or resized the content, it stays within bounds
  }
  lastPosition_ = glm::vec2(content->transform().localPosition());
}

}  // namespace engine
