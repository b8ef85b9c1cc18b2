#pragma once
// Widens the camera's view on screens taller than 16:9 so the whole field stays in sight.
#include "engine/core/Transform.h"
#include "engine/core/World.h"

class CameraAdjust : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> trans;  // kept for the scene files; the camera is this object

  // Fits the camera on this object to a screen of `width` × `height` pixels.
  void Adjust(int width, int height);

 protected:
  void Start() override;
};
