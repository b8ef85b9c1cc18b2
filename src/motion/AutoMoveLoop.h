#pragma once
// Bobs a user-interface element through its own height, on real time so it keeps moving under
// panels that stop the game.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

enum class MoveType { Y = 0 };

class AutoMoveLoop : public engine::Behaviour {
 public:
  MoveType moveType = MoveType::Y;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence sequence_;
};
