#include "motion/AutoRoate.h"

using namespace engine;

namespace {

glm::vec3 AboutAxis(RoateN n, float degrees) {
  glm::vec3 v(0.0f);
  v[static_cast<int>(n)] = degrees;
  return v;
}

// Turns added to the start pose, so a full turn lands where it began and the loop has no seam.
Tween Spin(Transform& t, RoateN n, float turns, float duration, Ease ease) {
  return Tweens::LocalRotate(t, AboutAxis(n, 360.0f * turns), duration, RotateMode::LocalAxisAdd)
      .SetEase(ease)
      .SetLoops(-1)
      .SetUpdate(true);
}

}  // namespace

void AutoRoate::Start() { tween_ = Spin(transform(), n, 1.0f, time360, Ease::Linear); }
void AutoRoate::OnDestroy() { tween_.Kill(); }

void AutoRoateBreak::Start() {
  tween_ = Spin(transform(), n, static_cast<float>(number), time360 * static_cast<float>(number), Ease::OutQuad);
}
void AutoRoateBreak::OnDestroy() { tween_.Kill(); }
