#pragma once
// Runs a task once after a delay of game time, as a routine of the given behaviour.
#include <functional>

#include "engine/core/World.h"

struct Timer {
  static inline engine::Ref<engine::Behaviour> behaviour;
  static void Schedule(engine::Behaviour& owner, float delay, std::function<void()> task);
};
