#pragma once
// Pulses: a one-off grow from miniScale to maxScale, and an endless swell on real time that stops
// while the object is disabled.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

class AutoScale : public engine::Behaviour {
 public:
  float miniScale = 1.0f;
  float maxScale = 1.4f;
  float time = 0.2f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween tween_;
};

class AutoScaleLoop : public engine::Behaviour {
 public:
  engine::Sequence sequence;  // the running swell

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
