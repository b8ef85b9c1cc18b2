#pragma once
// The bottom line: a brick that reaches it fails its stage. The sweep that follows removes it.
#include "engine/core/World.h"

class BrickHitTrigger : public engine::Behaviour {
 public:
  static void RegisterType();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
