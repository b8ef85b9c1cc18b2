#pragma once
// Runs the tweens of one world in the frame's tween step: game-time tweens by the scaled frame
// time, real-time tweens by the unscaled one. It owns every node and reuses finished ones, so a
// warm world makes tweens without touching the heap.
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

  // A reset node of pool `kind` from the free ones, or null when none is free.
  detail::TweenNode* Reuse(int kind);
  // Takes ownership of a new node of pool `kind`, as a free one.
  void Own(std::unique_ptr<detail::TweenNode> node, int kind);
  // Nodes of pool `kind` made so far.
  size_t Made(int kind) const;
  // Puts a node in the running list.
  void Add(detail::TweenNode* node);
  // What handles hold: it expires with this system.
  std::weak_ptr<detail::TweenNode> Handle(detail::TweenNode* node) const;
  // Kills the running tweens `match` accepts; returns how many.
  int Kill(const std::function<bool(const detail::TweenNode&)>& match, bool complete);
  bool Any(const std::function<bool(const detail::TweenNode&)>& match) const;
  int activeCount() const;
  // Nodes made so far, running or free.
  size_t nodeCount() const { return nodes_.size(); }

 private:
  void Release(detail::TweenNode* node);

  std::shared_ptr<const char> life_;
  std::vector<detail::TweenNode*> tweens_;
  std::vector<detail::TweenNode*> finished_;
  std::vector<std::unique_ptr<detail::TweenNode>> nodes_;
  std::vector<std::vector<detail::TweenNode*>> free_;  // by kind
  std::vector<size_t> made_;                          // by kind
};

}  // namespace engine
