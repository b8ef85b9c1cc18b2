/*
 * Turns a frame's touches into pointer down, up and click calls on UI behaviours. OnInput casts a
 * ray where a touch begins, climbs from the topmost hit to an object that handles the event, and
 * keeps a Press for that finger in presses_ until the touch ends. Ray casts refill visits_ and
 * Deliver refills handlers_, so both hold scratch data that is valid just for the call in
 * progress.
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
  // Disabled handlers are passed over, so the event climbs on to an enabled one further up.
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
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
  // A handler may destroy the object, so the loop tests this reference again before the next call.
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
  // Visits come in draw order, so walking backwards puts the topmost first. The test precedes the
  // decrement, so three visits give 2, 1, 0 without the unsigned index wrapping in the body.
  for (size_t i = visits_.size(); i-- > 0;) {
    const GraphicVisit& v = visits_[i];
    if (!v.blocksRaycasts || !v.graphic->raycastTarget) continue;
    RectTransform* rt = v.graphic->rectTransform();
    glm::vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local) || !rt->rect().Contains(local)) continue;
    // A graphic that refuses the point lets the ray go on to whatever lies beneath it.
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
      // With no down handler, the click handler's object still takes the press, and so gets the
      // up.
      press.press = Ref<GameObject>(down ? down : click);
      press.click = Ref<GameObject>(click);
      // A finger that begins again replaces its old record, which keeps at most one Press per
      // finger id.
      std::erase_if(presses_, [&](const Press& p) { return p.fingerId == t.fingerId; });
      presses_.push_back(press);
      PointerEventData e{t.fingerId, t.position, t.position, down, hit};
      Deliver<IPointerDownHandler>(down, handlers_, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Press* found = FindPress(t.fingerId);
      if (!found) continue;
      // Copied because the erase below invalidates the pointer into presses_.
      Press press = *found;
      std::erase_if(presses_, [&](const Press& p) { return p.fingerId == t.fingerId; });
      GameObject* hit = TopHit(t.position);
      PointerEventData e{t.fingerId, t.position, press.pressPosition, press.press.get(), hit};
      Deliver<IPointerUpHandler>(press.press.get(), handlers_, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      // A canceled touch gets its up but no click. Handler objects are compared, not hits, so
      // pressing a button's icon and releasing on its label still clicks. Testing press.click
      // first stops two nulls from matching.
      if (t.phase == TouchPhase::Ended && press.click && HandlerObject<IPointerClickHandler>(hit) == press.click.get()) {
        Deliver<IPointerClickHandler>(press.click.get(), handlers_, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
      }
    }
  }
}

}  // namespace engine
