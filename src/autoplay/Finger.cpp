/*
 * Turns gestures into pointer events queued ahead on the run's clock, and finds the screen points
 * they aim at. A gesture call returns at once: the input system plays the events later, while
 * busyUntil_ marks when the next one may begin. The gesture calls do not check this themselves, so
 * callers ask Busy first, or two gestures would mix on the same pointer.
 */
#include "autoplay/Finger.h"

#include <vector>

#include "board/TankController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPanelBase.h"

using namespace engine;

namespace autoplay {

namespace {

glm::vec2 CentreOf(const RectTransform& rect) {
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
  // is.
  glm::vec3 c[4];
  rect.GetWorldCorners(c);
  return glm::vec2((c[0] + c[2]) * 0.5f);
}

// The panel an object belongs to (its nearest panel ancestor), if any.
const UIPanelBase* PanelOf(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* panel = t->gameObject().GetComponent<UIPanelBase>()) return panel;
  }
  return nullptr;
}

}  // namespace

double Finger::Clock() const { return world().time().runTime; }

bool Finger::Busy() const {
  InputSystem* input = world().GetSystem<InputSystem>();
  // Time alone is not enough: events still queued when it has run out keep the finger busy too.
  return world().time().runTime < busyUntil_ || (input && input->pendingCount() > 0);
}

void Finger::Tap(glm::vec2 screen, double busyFor) {
  InputSystem& in = world().GetOrAddSystem<InputSystem>();
  const double t = Clock();
  in.Script(t, PointerAction::Down, 0, screen);
  in.Script(t + 0.08, PointerAction::Up, 0, screen);
  // busyFor counts from the press, not the release: at 0.1 s the finger is free 0.02 s after
  // letting go.
  busyUntil_ = t + busyFor;
}

void Finger::Drag(glm::vec2 from, glm::vec2 to) { Slide(from, to, 8); }

void Finger::DragCells(const TankController& board, int from, int to) {
  Slide(CellOnScreen(board, from), CellOnScreen(board, to), 6);
}

// Down, `steps` moves 0.05 s apart, up; then the merge, swap or sale plays out.
void Finger::Slide(glm::vec2 a, glm::vec2 b, int steps) {
  InputSystem& in = world().GetOrAddSystem<InputSystem>();
  const double t = Clock();
  in.Script(t, PointerAction::Down, 0, a);
  for (int i = 1; i <= steps; ++i) {
    in.Script(t + 0.05 * i, PointerAction::Move, 0, a + (b - a) * (static_cast<float>(i) / steps));
  }
  // The last move has already reached b, so the release happens at rest. With 8 steps it comes at
  // 0.45 s and the finger is free at 1.05 s; with 6, at 0.35 s and 0.95 s.
  in.Script(t + 0.05 * (steps + 1), PointerAction::Up, 0, b);
  busyUntil_ = t + 0.05 * (steps + 1) + 0.6;
}

void Finger::Sweep(glm::vec2 from, glm::vec2 to) {
  InputSystem& in = world().GetOrAddSystem<InputSystem>();
  const double t = Clock();
  in.Script(t, PointerAction::Down, 0, from);
  for (int i = 1; i <= 10; ++i) in.Script(t + 0.15 * i, PointerAction::Move, 0, from + (to - from) * (i / 10.0f));
  in.Script(t + 1.6, PointerAction::Up, 0, to);
  // The moves end at 1.5 s and the release follows at 1.6 s, leaving 0.2 s before the next
  // gesture.
  busyUntil_ = t + 1.8;
}

// The cell must be a valid index, as it is not checked; without a camera or an anchor the answer
// is the screen's origin.
glm::vec2 Finger::CellOnScreen(const TankController& board, int cell) {
  Camera* camera = Camera::main();
  const auto& anchor = board.GetBatterys()[static_cast<size_t>(cell)];
  return camera && anchor ? glm::vec2(camera->WorldToScreenPoint(anchor->position())) : glm::vec2(0.0f);
}

bool OnTop(GameObject& object, glm::vec2 at) {
  EventSystem* events = EventSystem::current();
  if (!events) return true;
  static std::vector<RaycastResult> hits;
  events->RaycastAll(at, hits);
  if (hits.empty()) return true;
  // Compares panels, not objects, so a label in front of its own button does not block it. Two
  // objects outside any panel also match, both giving null.
  return PanelOf(*hits.front().gameObject) == PanelOf(object);
}

std::optional<glm::vec2> TouchPoint(GameObject* object, bool button) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  const Button* b = object->GetComponent<Button>();
  if (button && (!b || !b->interactable)) return std::nullopt;
  const RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const glm::vec2 at = CentreOf(*rect);
  // Without the button flag neither this test nor the interactable one is made, so such a caller
  // may get a point that another panel covers.
  if (button && !OnTop(*object, at)) return std::nullopt;
  return at;
}

}  // namespace autoplay
