#pragma once
// The six panel animations. Each runs on unscaled time, so a panel that pauses the game still
// animates, and calls `complete` once at its end. The returned sequence lets the caller cancel it.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

class AnimationController {
 public:
  using Complete = std::function<void()>;

  static engine::Sequence ShowPushScaleAnimation(engine::Transform& t, Complete complete = {});
  static engine::Sequence ShowPopScaleAnimation(engine::Transform& t, Complete complete = {});
  static engine::Sequence ShowPushRightAnimation(engine::Transform& t, Complete complete = {});
  static engine::Sequence ShowPopRightAnimation(engine::Transform& t, Complete complete = {});
  static engine::Sequence ShowPushBottomAnimation(engine::Transform& t, Complete complete = {});
  static engine::Sequence ShowPopBottomAnimation(engine::Transform& t, Complete complete = {});
};
