#pragma once
// Runs the tweens of one world in the frame's tween step: game-time tweens by the scaled frame
// time, real-time tweens by the unscaled one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace detail {
struct TweenNode;
}

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  void OnTweens() override;
  // Advances every running tween by these times; OnTweens passes the frame's.
  void Advance(float scaledDelta, float unscaledDelta);

  void Add(std::shared_ptr<detail::TweenNode> node);
  // Kills the running tweens `match` accepts; returns how many.
  int Kill(const std::function<bool(const detail::TweenNode&)>& match, bool complete);
  bool Any(const std::function<bool(const detail::TweenNode&)>& match) const;
  int activeCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
};

}  // namespace engine
