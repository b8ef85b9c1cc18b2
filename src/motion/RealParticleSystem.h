#pragma once
// Runs a particle system (and the ones below it) on real time, so it keeps moving while the game is
// stopped.
#include "engine/core/World.h"
#include "engine/render/Effects.h"

class RealParticleSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> mParticle;  // the one on this object when not set

 protected:
  void Awake() override;
  void Update() override;
};
