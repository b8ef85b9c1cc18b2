#pragma once
// The inside of a tween: settings, play state and how a position on its timeline is applied.
// Used by the tween system and the tween shortcuts only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::detail {

struct TweenNode {
  virtual ~TweenNode() = default;

  // Settings
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::Unset;
  int loops = 1;  // < 0: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  bool paused = false;
  TweenTarget target;
  long long idNumber = 0;
  std::string idText;
  const void* idPointer = nullptr;
  bool hasId = false;
  std::function<void()> onComplete, onUpdate, onStepComplete;

  // Pooling: the kind of node it is, and how often it has been reused (handles compare it).
  int kind = -1;
  unsigned generation = 0;

  // State
  bool killed = false;
  bool nested = false;  // owned by a sequence, no longer in the running list
  bool started = false;  // start values taken
  double elapsed = 0.0;  // on its own clock, delay included (running list only)
  int lastLoop = -1;

  bool TargetAlive() const { return !target.bound || !target.life.expired(); }
  bool Finite() const { return loops >= 0; }
  // Length of all loops, or of one when it loops forever.
  float PlayLength() const { return duration * static_cast<float>(loops > 0 ? loops : 1); }

  // Takes the start values, the first time the tween plays.
  virtual void Startup() {}
  // Shows the tween at eased progress `eased` of the current loop.
  virtual void Apply(float eased) = 0;
  // A restarting loop: a sequence sends its members back to their start.
  virtual void RewindLoop() {}
  virtual Ease DefaultEase() const { return kDefaultEase; }
  // Back to a fresh node's settings and state, keeping buffers; drops what the last use captured.
  virtual void Recycle();
};

// Shows `node` at `position` seconds after its delay; true once it has reached its end. A
// rewinding call shows the start of a tween of zero length instead of its end.
bool GotoPosition(TweenNode& node, float position, bool rewinding);

struct SequenceNode final : TweenNode {
  struct Entry {
    TweenNode* node = nullptr;  // owned by the tween system, given back with the sequence
    float start = 0.0f;
    bool reached = false;
    bool completed = false;
    float lastLocal = -1.0f;
  };
  SequenceNode() { entries.reserve(4); }  // most sequences hold a few members; reused, it keeps what it grew to
  std::vector<Entry> entries;
  float lastAppendStart = 0.0f;
  float lastTime = 0.0f;

  void Apply(float eased) override;
  void RewindLoop() override;
  Ease DefaultEase() const override { return Ease::Linear; }
  void Recycle() override;
  void Place(TweenNode* child, float at);

 private:
  void Visit(Entry& e, float time);
};

}  // namespace engine::detail
