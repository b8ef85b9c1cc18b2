#pragma once
// Spinners: a steady turn, and a fast spin that slows to a stop and starts again. Both on real time.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

enum class RoateN { X = 0, Y = 1, Z = 2 };

class AutoRoate : public engine::Behaviour {
 public:
  float time360 = 1.0f;  // seconds per turn
  RoateN n = RoateN::X;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween tween_;
};

class AutoRoateBreak : public engine::Behaviour {
 public:
  float time360 = 1.0f;  // seconds per turn
  int number = 20;       // turns per spin
  RoateN n = RoateN::X;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween tween_;
};
