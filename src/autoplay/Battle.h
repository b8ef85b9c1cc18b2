#pragma once
// The scripted player in the battle: a ready gold rush started from the HUD and tapped through as
// fast as a player would, and now and then a turn at aiming by hand.
#include <glm/glm.hpp>

namespace autoplay {

class Finger;

class Battle {
 public:
  explicit Battle(Finger& finger) : finger_(finger) {}

  // During a gold rush: one tap on its lane, which keeps the tanks firing.
  bool TapGoldRush();
  bool StartGoldRush();
  bool Aim();

 private:
  Finger& finger_;
  double nextAim_ = 20.0;
};

}  // namespace autoplay
