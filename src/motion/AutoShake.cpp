/*
 * Start() sets off an endlessly repeated 1.6 s shake about the z axis, which runs until
 * OnDestroy() kills it.
 */
#include "motion/AutoShake.h"

using namespace engine;

void AutoShake::Start() {
  switch (shakeType) {
    case ShakeType::Z:
      tween_ = Tweens::ShakeRotation(transform(), 1.6f, glm::vec3(0.0f, 0.0f, 14.0f), 10, 90.0f, true)
                   .SetLoops(-1)
                   .SetEase(Ease::Linear);
      break;
  }
}

void AutoShake::OnDestroy() { tween_.Kill(); }
