/*
 * Start() builds one endless sequence from the element's resting place and height, and OnDestroy()
 * kills it, since nothing else would end it.
 */
#include "motion/AutoMoveLoop.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void AutoMoveLoop::Start() {
  switch (moveType) {
    case MoveType::Y: {
      float h = 0.0f;
      if (auto* rect = GetComponent<RectTransform>()) {
        h = rect->rect().height;
      } else {
        Log::Warn("AutoMoveLoop on {} has no RectTransform; it moves by 10 only", name());
      }
      // With y0 = 0 and a height of 100, each round jumps to 110 in no time, then glides to -110
      // in 0.8 s.
      const float y0 = transform().localPosition().y;
      sequence_ = Tweens::CreateSequence()
                      .Append(Tweens::LocalMoveY(transform(), y0 + h + 10.0f, 0.0f))
                      .Append(Tweens::LocalMoveY(transform(), y0 - h - 10.0f, 0.8f))
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1)
                      .SetUpdate(true)
                      .SetTarget(transform());
      break;
    }
  }
}

void AutoMoveLoop::OnDestroy() { sequence_.Kill(); }
