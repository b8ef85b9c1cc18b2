/*
 * Fits the camera once, at Start(), from the ratio of screen height to width: ratios from 2.0 up
 * get a fixed view and position, lower ones scale the present field of view.
 */
#include "motion/CameraAdjust.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

void CameraAdjust::Start() { Adjust(Screen::width, Screen::height); }

void CameraAdjust::Adjust(int width, int height) {
  Log::Info("当前屏幕宽高{}_{}", height, width);
  auto* camera = GetComponent<Camera>();
  if (!camera) {
    Log::Warn("CameraAdjust on {} has no Camera to adjust", name());
    return;
  }
  if (width <= 0 || height <= 0) {
    Log::Error("CameraAdjust: impossible screen size {}x{}, camera left as it is", width, height);
    return;
  }
  const double r = static_cast<double>(height) / width;
  if (r >= 2.0) {
    camera->fieldOfView = r >= 2.1 ? 69.5f : 65.0f;
    transform().SetLocalPosition({0.01f, -0.18f, 5.72f});
    return;
  }
  double e = 1280.0;
  // At 1080x2040 e is 1360, so the field grows by 1360/1280 = 1.0625; at 16:9 or wider it stays
  // unchanged.
  if (r > 1280.0 / 720.0) e = static_cast<double>(std::lround(720.0 / width * height));
  camera->fieldOfView = static_cast<float>(camera->fieldOfView * e / 1280.0);
}
