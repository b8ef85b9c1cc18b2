/*
 * Awake() settles which particle system to drive, and Update() advances it by the unscaled frame
 * time without restarting it.
 */
#include "motion/RealParticleSystem.h"

#include "engine/core/Log.h"

using namespace engine;

void RealParticleSystem::Awake() {
  if (!mParticle) mParticle.Reset(GetComponent<ParticleSystem>());
  if (!mParticle) Log::Warn("RealParticleSystem on {} has no particle system", name());
}

void RealParticleSystem::Update() {
  if (ParticleSystem* p = mParticle.get()) p->Simulate(Time::unscaledDeltaTime(), true, false);
}
