#pragma once
// A trigger at an edge of the field: a bullet that flies into it goes back to its pool.
#include "engine/core/World.h"

class BulletRecoverTrigger : public engine::Behaviour {
 public:
  static void RegisterType();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
