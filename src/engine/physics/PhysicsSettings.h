#pragma once
// Scene-wide physics settings written in a scene file: the layer pairs that never touch. Applied
// when the object is created, so every body of the scene sees them from its first step.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class PhysicsSettings final : public Behaviour {
 public:
  std::vector<glm::ivec2> ignoreLayerCollisions;  // pairs of layers (a, b)

 protected:
  void Awake() override;
};

}  // namespace engine
