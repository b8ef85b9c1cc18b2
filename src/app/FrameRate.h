#pragma once
// The frame-rate overlay of debug runs: "FPS: " and the rate over the last two seconds.
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

class FrameRate : public engine::Behaviour {
 public:
  float fpsMeasuringDelta = 2.0f;
  float timePassed = 0.0f;
  int m_FrameCount = 0;
  float m_FPS = 0.0f;

  // An overlay of its own that survives scene loads.
  static FrameRate& Create(engine::World& world);

 protected:
  void Awake() override;
  void Start() override { timePassed = 0.0f; }
  void Update() override;

 private:
  engine::Ref<engine::Text> label_;
};
