#pragma once
// A perspective camera. It looks along its transform's +z with +x to the right of the screen and
// +y up. Screen points are logical pixels from the bottom-left corner.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::FromBytes(24, 28, 40);

  // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  // Pixels per unit at distance 1 along the view axis.
  float focalPixels() const;

  // (x, y) in screen pixels, z = distance in front of the camera along its forward axis.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The point at screen (x, y) and distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
  // World to view space: x right, y up, z forward.
  glm::mat4 worldToCameraMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
