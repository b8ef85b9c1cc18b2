#pragma once
// Drives a test world like a finger: scripted touches go through the input system, the same path
// the mouse and real touches take.
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "harness/TestWorld.h"

namespace harness {

inline engine::InputSystem& Fingers(TestWorld& w) {
  w->GetOrAddSystem<engine::EventSystem>();
  return w->GetOrAddSystem<engine::InputSystem>();
}

// Steps until every scripted event has been seen, then one frame more.
inline void RunScript(TestWorld& w) {
  engine::InputSystem& in = Fingers(w);
  for (int guard = 0; in.pendingCount() > 0 && guard < 100000; ++guard) w.Step();
  w.Step();
}

// The screen centre of a UI element, where a finger taps it.
inline glm::vec2 Centre(const engine::GameObject& o) {
  glm::vec3 c[4];
  o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  return glm::vec2((c[0] + c[2]) * 0.5f);
}
inline glm::vec2 Centre(const engine::Transform& t) { return Centre(t.gameObject()); }

// Down, held for `hold` seconds, up — at one point.
inline void Tap(TestWorld& w, glm::vec2 at, float hold = 0.05f, int finger = 0) {
  engine::InputSystem& in = Fingers(w);
  double now = w->time().runTime;
  in.Script(now, engine::PointerAction::Down, finger, at);
  in.Script(now + hold, engine::PointerAction::Up, finger, at);
  RunScript(w);
}

// Down at `from`, moved in `steps` even steps to `to` over `seconds`, up at `to`.
inline void Drag(TestWorld& w, glm::vec2 from, glm::vec2 to, float seconds, int steps = 8, int finger = 0) {
  engine::InputSystem& in = Fingers(w);
  double now = w->time().runTime;
  in.Script(now, engine::PointerAction::Down, finger, from);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    in.Script(now + seconds * t, engine::PointerAction::Move, finger, from + (to - from) * t);
  }
  in.Script(now + seconds + 1e-3, engine::PointerAction::Up, finger, to);
  RunScript(w);
}

}  // namespace harness
