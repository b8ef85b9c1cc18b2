/*
 * Turns the frame's touches and wheel into pointer events for UI objects. A touch that begins is
 * ray cast once, and the handlers found then are kept in a Press for that finger; later moves and
 * the release work from that record, so a drag goes on after the finger leaves the element. Ray
 * casts fill the shared visits_ and hits_ lists, and deliveries share handlers_, so their contents
 * last only until the next call that uses them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The object itself or its nearest ancestor with a handler of that kind.
template <class H>
GameObject* HandlerObject(GameObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // A disabled handler does not end the search; an ancestor with a live one can still take the
      // event.
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
    }
  }
  return nullptr;
}

// Calls every live handler of that kind on the object. Handlers may change the object's
// components, so they are gathered first.
template <class H, class F>
void Deliver(GameObject* o, std::vector<Component*>& scratch, F&& call) {
  if (!o) return;
  scratch.clear();
  for (const auto& c : o->components()) {
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) scratch.push_back(c.get());
  }
  // The reference goes empty when a handler destroys the object, and the loop then stops before
  // touching its components again.
  Ref<GameObject> alive(o);
  for (size_t i = 0; i < scratch.size() && alive; ++i) {
    if (auto* h = dynamic_cast<H*>(scratch[i])) call(*h);
  }
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? w->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  RenderSystem* rs = world().GetSystem<RenderSystem>();
  if (!rs) return;
  visits_.clear();
  rs->CollectGraphics(visits_);
  // The visits are in draw order, so walking them backwards puts the topmost hit first.
  for (size_t i = visits_.size(); i-- > 0;) {
    const GraphicVisit& v = visits_[i];
    if (!v.blocksRaycasts || !v.graphic->raycastTarget) continue;
    if (v.clipped && !v.clip.Contains(screenPoint)) continue;  // a list row scrolled out of view
    RectTransform* rt = v.graphic->rectTransform();
    glm::vec2 local;
    // The point is tested in the graphic's local space, so a rotated or scaled element is hit by
    // its real shape, not its screen bounds.
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local) || !rt->rect().Contains(local)) continue;
    if (!v.graphic->IsRaycastLocationValid(local)) continue;
    out.push_back({&v.graphic->gameObject(), v.graphic});
  }
}

bool EventSystem::IsPointerOverUi(const glm::vec2& screenPoint) {
  RaycastAll(screenPoint, hits_);
  return !hits_.empty();
}

GameObject* EventSystem::TopHit(const glm::vec2& p) {
  RaycastAll(p, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

EventSystem::Press* EventSystem::FindPress(int fingerId) {
  for (auto& p : presses_) {
    if (p.fingerId == fingerId) return &p;
  }
  return nullptr;
}

void EventSystem::OnInput() {
  InputSystem* input = world().GetSystem<InputSystem>();
  if (!input) return;
  input->Update();  // the input of this frame, whichever system runs first
  for (int i = 0; i < input->touchCount(); ++i) {
    const Touch t = input->GetTouch(i);
    if (t.phase == TouchPhase::Began) {
      GameObject* hit = TopHit(t.position);
      Press press;
      press.fingerId = t.fingerId;
      press.pressPosition = t.position;
      GameObject* down = HandlerObject<IPointerDownHandler>(hit);
      GameObject* click = HandlerObject<IPointerClickHandler>(hit);
      // Without a down handler the click object stands in, so it still gets the up event and
      // counts as pointerPress.
      press.press = Ref<GameObject>(down ? down : click);
      press.click = Ref<GameObject>(click);
      press.drag = Ref<GameObject>(HandlerObject<IDragHandler>(hit));
      // Keeps at most one press per finger, which FindPress relies on as it returns the first
      // match.
      std::erase_if(presses_, [&](const Press& p) { return p.fingerId == t.fingerId; });
      presses_.push_back(press);
      PointerEventData e{t.fingerId, t.position, t.position, down, hit};
      Deliver<IPointerDownHandler>(down, handlers_, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else if (t.phase == TouchPhase::Moved) {
      Moved(t);
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (t.deltaPosition != glm::vec2(0.0f)) Moved(t);  // the last stretch of a drag still counts
      Press* found = FindPress(t.fingerId);
      if (!found) continue;
      // Copied because the erase below invalidates the pointer, and the handlers still need the
      // record.
      Press press = *found;
      std::erase_if(presses_, [&](const Press& p) { return p.fingerId == t.fingerId; });
      GameObject* hit = TopHit(t.position);
      PointerEventData e{t.fingerId, t.position, press.pressPosition, press.press.get(), hit};
      Deliver<IPointerUpHandler>(press.press.get(), handlers_, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      if (press.dragging) {
        Deliver<IEndDragHandler>(press.drag.get(), handlers_, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
      }
      // A canceled touch gets its up and end-drag events but never a click. A drag has already
      // emptied press.click, so it fails here too.
      if (t.phase == TouchPhase::Ended && press.click && HandlerObject<IPointerClickHandler>(hit) == press.click.get()) {
        Deliver<IPointerClickHandler>(press.click.get(), handlers_, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
      }
    }
  }
  if (input->mouseScrollDelta() != glm::vec2(0.0f)) Scrolled(input->mousePosition(), input->mouseScrollDelta());
}

void EventSystem::Moved(const Touch& t) {
  Press* press = FindPress(t.fingerId);
  // With no drag handler under the press the finger may wander any distance and still click, if it
  // comes up over the same click handler.
  if (!press || !press->drag) return;
  PointerEventData e{t.fingerId, t.position, press->pressPosition, press->press.get(), nullptr, t.deltaPosition};
  if (!press->dragging) {
    // From (100, 100), a move to (106, 107) is about 9.2 pixels and is still a press; (106, 108)
    // is exactly 10 and starts the drag.
    if (glm::length(t.position - press->pressPosition) < kDragThreshold) return;
    // From here the finger moves the list; the element it went down on is not clicked.
    press->dragging = true;
    press->click.Reset();
    // The first delta covers the whole way from the press, so the content does not lag behind by
    // the threshold distance.
    e.delta = t.position - press->pressPosition;
    Ref<GameObject> drag = press->drag;
    Deliver<IBeginDragHandler>(drag.get(), handlers_, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    // Looked up again because a begin handler may change presses_, which would leave the old
    // pointer dangling.
    press = FindPress(t.fingerId);
    if (!press) return;
  }
  Deliver<IDragHandler>(press->drag.get(), handlers_, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Scrolled(const glm::vec2& at, const glm::vec2& notches) {
  GameObject* target = HandlerObject<IScrollHandler>(TopHit(at));
  // The wheel belongs to no finger, so its events carry the id -1.
  PointerEventData e{-1, at, at, nullptr, target};
  e.scrollDelta = notches;
  Deliver<IScrollHandler>(target, handlers_, [&](IScrollHandler& h) { h.OnScroll(e); });
}

}  // namespace engine
