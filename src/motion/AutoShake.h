#pragma once
// An endless wobble of the rotation on game time; each round fades out and ends at the start pose.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

enum class ShakeType { Z = 0 };

class AutoShake : public engine::Behaviour {
 public:
  ShakeType shakeType = ShakeType::Z;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween tween_;
};
