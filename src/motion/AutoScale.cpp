/*
 * Tweens an object's scale, once from Start() or endlessly between OnEnable() and OnDisable();
 * each enabling builds a new sequence, so the old one must be killed first.
 */
#include "motion/AutoScale.h"

using namespace engine;

void AutoScale::Start() {
  transform().SetLocalScale(glm::vec3(miniScale));
  tween_ = Tweens::Scale(transform(), maxScale, time).SetEase(Ease::Linear);
}

void AutoScale::OnDestroy() { tween_.Kill(); }

void AutoScaleLoop::OnEnable() {
  sequence = Tweens::CreateSequence()
                 .Append(Tweens::Scale(transform(), 1.2f, 1.0f))
                 .Append(Tweens::Scale(transform(), 1.0f, 0.4f))
                 .SetUpdate(true)
                 .SetLoops(-1)
                 .SetTarget(transform());
}

void AutoScaleLoop::OnDisable() { sequence.Kill(); }
