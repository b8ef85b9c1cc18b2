#pragma once
// The UI's event system: a ray cast at a screen point over every canvas (topmost hit first), and
// pointer down / up / click delivered to the behaviours of the hit object or its nearest ancestor
// that handles them. It reads the frame's touches from the input system, so a scripted finger and
// a real mouse reach a button the same way.
//
// A click goes to the click handler found under the finger when it went down, if the same handler
// is under it when it comes up: a press that starts on one element and ends on another clicks
// neither. A finger that travels more than kDragThreshold from where it went down starts a drag of
// the nearest drag handler there (a scroll view, say) and clicks nothing, so a list of buttons can
// be dragged by its buttons. The wheel scrolls the scroll handler under the mouse.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;
struct Touch;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* hit = nullptr;           // the topmost object under the pointer
  glm::vec2 delta{0.0f};               // drags: the move since the last drag event
  glm::vec2 scrollDelta{0.0f};         // the wheel: notches this frame
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

class EventSystem final : public EngineSystem {
 public:
  // Screen pixels a finger must travel before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  // The event system of the current world, if it has one.
  static EventSystem* current();

  // Every raycast target under the point, topmost first. Graphics that are not targets, disabled,
  // on inactive objects, or under a group that blocks no rays are ignored.
  void RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& out);
  // True when some raycast target lies under the point.
  bool IsPointerOverUi(const glm::vec2& screenPoint);

  void OnInput() override;

 private:
  struct Press {
    int fingerId = -1;
    Ref<GameObject> press;  // got the down (and gets the up)
    Ref<GameObject> click;  // would get the click
    Ref<GameObject> drag;   // would get a drag
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
  };
  void Moved(const Touch& t);
  void Scrolled(const glm::vec2& at, const glm::vec2& notches);
  Press* FindPress(int fingerId);
  GameObject* TopHit(const glm::vec2& p);

  std::vector<GraphicVisit> visits_;
  std::vector<RaycastResult> hits_;
  std::vector<Press> presses_;
  std::vector<Component*> handlers_;
};

}  // namespace engine
