/*
 * Maps points between world space and logical screen pixels, with one focal length in pixels for
 * both axes so that nothing is stretched. Points are first moved into view space by undoing the
 * camera's position and then its rotation; the inverse mapping runs the same steps backwards.
 * Enabling a camera enters it in the world's RenderSystem, which also names the main one.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::Current();
  RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
  return rs ? rs->mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

float Camera::focalPixels() const {
  // The clamp keeps the tangent finite and above zero. At 60 degrees and 600 pixels the result is
  // 300 / 0.577, about 520.
  float half = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f;
  return pixelHeight() * 0.5f / std::tan(half);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Scale is not part of a view.
  glm::mat4 rot = glm::mat4_cast(glm::conjugate(transform().rotation()));
  glm::mat4 m = rot;
  glm::vec3 p = transform().position();
  m[3] = rot * glm::vec4(-p, 1.0f);
  m[3][3] = 1.0f;
  return m;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = glm::inverse(transform().rotation()) * (world - transform().position());
  float f = focalPixels();
  // Only the divisor is nudged off zero; the returned z stays true, negative behind the camera.
  float z = std::abs(v.z) < 1e-6f ? 1e-6f : v.z;
  return {pixelWidth() * 0.5f + f * v.x / z, pixelHeight() * 0.5f + f * v.y / z, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  float f = focalPixels();
  glm::vec3 v((screen.x - pixelWidth() * 0.5f) / f * screen.z, (screen.y - pixelHeight() * 0.5f) / f * screen.z, screen.z);
  return transform().position() + transform().rotation() * v;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  float f = focalPixels();
  glm::vec3 v((screen.x - pixelWidth() * 0.5f) / f, (screen.y - pixelHeight() * 0.5f) / f, 1.0f);
  glm::quat q = transform().rotation();
  Ray r;
  r.origin = transform().position() + q * (v * nearClipPlane);
  r.direction = glm::normalize(q * v);
  return r;
}

void Camera::OnEnable() { gameObject().world().GetOrAddSystem<RenderSystem>().AddCamera(*this); }
void Camera::OnDisable() {
  if (auto* rs = gameObject().world().GetSystem<RenderSystem>()) rs->RemoveCamera(*this);
}

}  // namespace engine
