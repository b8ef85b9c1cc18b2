#pragma once
// The scripted player's finger: its touches, scripted on the run's clock, the time each keeps the
// player busy, and where on screen a finger reaches an object.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/World.h"

class TankController;

namespace autoplay {

class Finger {
 public:
  // The finger of `player`, the component that touches its world.
  explicit Finger(const engine::Component& player) : player_(player) {}

  engine::World& world() const { return player_.gameObject().world(); }
  // Scripted touches play on the run's clock, which goes on while a video suspends the game: on the
  // game's own clock, every gesture after the first video would land in a single frame.
  double Clock() const;
  // True while the last gesture, or what it set off, is still playing out.
  bool Busy() const;
  // The player waits this much longer before its next touch: what the touch opened is popping in.
  void Wait(double seconds) { busyUntil_ += seconds; }

  // A tap, after which the player waits `busyFor` seconds.
  void Tap(glm::vec2 screen, double busyFor = 0.4);
  // Pressed at `from`, slid to `to` and let go there.
  void Drag(glm::vec2 from, glm::vec2 to);
  // A tank picked up from one cell of the board and dropped on another.
  void DragCells(const TankController& board, int from, int to);
  // A finger held on the lane for a moment, sweeping slowly across it: aiming by hand.
  void Sweep(glm::vec2 from, glm::vec2 to);
  static glm::vec2 CellOnScreen(const TankController& board, int cell);

 private:
  void Slide(glm::vec2 from, glm::vec2 to, int steps);

  const engine::Component& player_;
  double busyUntil_ = 0.0;  // on Clock()
};

// False when another panel lies over `object` at `at`, so a finger there would tap that panel. A
// button of the panel on top that is still popping in counts as reachable: the tap is repeated
// until it lands, as a player's would be.
bool OnTop(engine::GameObject& object, glm::vec2 at);

// Where a finger touches `object` now: the centre of its rectangle while it is shown; with `button`,
// only if it is a button that takes taps and no other panel lies over it.
std::optional<glm::vec2> TouchPoint(engine::GameObject* object, bool button);

}  // namespace autoplay
