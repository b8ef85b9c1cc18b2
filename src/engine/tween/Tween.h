#pragma once
// The tweening facility: a value driven from its current state to an end over a duration, eased,
// delayed, looped, on game or real time, alone or in sequences. Each tween is bound to a target
// (any engine Object, or a Transform): when the target is destroyed the tween stops without
// touching it. Tweens advance in the frame's tween step.
//
//   Tweens::LocalMoveY(panel, 1200, 0.4f).SetEase(Ease::InBack).OnComplete([&] { Start(); });
//   Tweens::CreateSequence().Append(Tweens::Scale(t, 1.2f, 1)).Append(Tweens::Scale(t, 1, 0.4f))
//       .SetUpdate(true).SetLoops(-1);
//
// Anything with a getter and a setter tweens through Tweens::To, so an extra shortcut is two lines:
//   Tween Fade(CanvasGroup& g, float end, float d) {
//     return Tweens::To<float>(g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, end, d); }
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
namespace detail {
struct TweenNode;
}

enum class LoopType { Restart, Yoyo };

// Fast: the shortest way to the end rotation. FastBeyond360: the Euler angles run from the start
// angles to the end angles, so 720 turns twice. The AxisAdd modes rotate by the given amount.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// What a tween animates: its identity for Kill(target) and the life token that stops it.
struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(const Object& object);
  TweenTarget(const Transform& transform);
  const void* key = nullptr;
  std::weak_ptr<const void> life;
  bool bound = false;
};

// A weak handle on a tween or sequence: every call on a finished or killed tween does nothing. The
// tween system reuses a finished tween's node, so a handle also names the node's use (its generation):
// an old handle never reaches the node's next owner.
class TweenBase {
 public:
  bool IsActive() const;  // neither completed nor killed
  bool IsPlaying() const;
  float Duration() const;  // one loop, without the delay
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 protected:
  friend class Sequence;
  TweenBase() = default;
  TweenBase(std::weak_ptr<detail::TweenNode> node, unsigned generation)
      : node_(std::move(node)), generation_(generation) {}
  // The node while this handle's use of it lasts, else null.
  std::shared_ptr<detail::TweenNode> Lock() const;
  void SetEaseImpl(Ease ease);
  void SetEaseImpl(std::string_view name);
  void SetLoopsImpl(int loops, LoopType type);
  void SetUpdateImpl(bool unscaled);
  void SetDelayImpl(float seconds);
  void SetRelativeImpl(bool relative);
  void SetIdImpl(long long number, std::string text, const void* pointer);
  void SetTargetImpl(TweenTarget target);
  void OnCompleteImpl(std::function<void()> fn);
  void OnUpdateImpl(std::function<void()> fn);
  void OnStepCompleteImpl(std::function<void()> fn);
  void SetPausedImpl(bool paused);

  std::weak_ptr<detail::TweenNode> node_;
  unsigned generation_ = 0;
};

template <class Self>
class TweenHandle : public TweenBase {
 public:
  Self& SetEase(Ease ease) { return SetEaseImpl(ease), self(); }
  // Unknown names are logged and leave the curve as it was.
  Self& SetEase(std::string_view name) { return SetEaseImpl(name), self(); }
  Self& SetEase(const char* name) { return SetEaseImpl(std::string_view(name)), self(); }
  // loops < 0 repeats forever; Yoyo plays every second loop backwards.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return SetLoopsImpl(loops, type), self(); }
  // true: real time, so it runs while the time scale is 0.
  Self& SetUpdate(bool unscaled) { return SetUpdateImpl(unscaled), self(); }
  Self& SetDelay(float seconds) { return SetDelayImpl(seconds), self(); }
  // The end value is added to the value the tween starts from.
  Self& SetRelative(bool relative = true) { return SetRelativeImpl(relative), self(); }
  Self& SetId(int id) { return SetIdImpl(id, {}, nullptr), self(); }
  Self& SetId(std::string id) { return SetIdImpl(0, std::move(id), nullptr), self(); }
  Self& SetId(const char* id) { return SetIdImpl(0, std::string(id), nullptr), self(); }
  Self& SetId(const void* id) { return SetIdImpl(0, {}, id), self(); }
  Self& SetTarget(TweenTarget target) { return SetTargetImpl(std::move(target)), self(); }
  Self& OnComplete(std::function<void()> fn) { return OnCompleteImpl(std::move(fn)), self(); }
  Self& OnUpdate(std::function<void()> fn) { return OnUpdateImpl(std::move(fn)), self(); }
  Self& OnStepComplete(std::function<void()> fn) { return OnStepCompleteImpl(std::move(fn)), self(); }
  Self& Pause() { return SetPausedImpl(true), self(); }
  Self& Play() { return SetPausedImpl(false), self(); }

 protected:
  using TweenBase::TweenBase;
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  Tween(std::weak_ptr<detail::TweenNode> node, unsigned generation) : TweenHandle(std::move(node), generation) {}
};

// Tweens laid out on one timeline and played, eased, looped and killed as one. A tween added to a
// sequence leaves the running list: configure its delay and loops before adding it.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  Sequence(std::weak_ptr<detail::TweenNode> node, unsigned generation)
      : TweenHandle(std::move(node), generation) {}
  Sequence& Append(const TweenBase& tween);              // after everything so far
  Sequence& Join(const TweenBase& tween);                // with the last appended or joined
  Sequence& Insert(float atSeconds, const TweenBase& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

namespace Tweens {

// The generic core: T is float, glm::vec2, glm::vec3 or glm::vec4.
template <class T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue, float duration);
extern template Tween To<float>(TweenTarget, std::function<float()>, std::function<void(const float&)>,
                                const float&, float);
extern template Tween To<glm::vec2>(TweenTarget, std::function<glm::vec2()>,
                                    std::function<void(const glm::vec2&)>, const glm::vec2&, float);
extern template Tween To<glm::vec3>(TweenTarget, std::function<glm::vec3()>,
                                    std::function<void(const glm::vec3&)>, const glm::vec3&, float);
extern template Tween To<glm::vec4>(TweenTarget, std::function<glm::vec4()>,
                                    std::function<void(const glm::vec4&)>, const glm::vec4&, float);

// A plain number from `from` to `to`, handed to `onValue` each step. Bind it with SetTarget.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
Sequence CreateSequence();
// `action` after `delay` seconds: of game time, or of real time when `unscaled` (it then runs while
// the game is stopped too).
Sequence DelayedCall(float delay, std::function<void()> action, bool unscaled = false);

Tween Move(Transform& t, const glm::vec3& end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, const glm::vec3& end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);
// Euler degrees; see RotateMode.
Tween Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& t, const glm::vec3& end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween ScaleX(Transform& t, float end, float duration);
Tween ScaleY(Transform& t, float end, float duration);
Tween ScaleZ(Transform& t, float end, float duration);
// Swings the local rotation by `punch` degrees and back, `vibrato` swings per second, each return
// overshooting by `elasticity` (0–1) of the swing.
Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Random swings of the local rotation up to `strength` degrees per axis, `vibrato` per second;
// `randomness` (0–180 degrees) varies each swing's direction; `fadeOut` shrinks them to nothing.
Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// Kill running tweens (not those inside a sequence) by target or by id; `complete` first sends
// them to their end and runs their completions. Return how many were killed.
int Kill(const void* targetOrId, bool complete = false);
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& target, bool complete = false);
int Kill(int id, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int Kill(const char* id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* targetOrId);
// Tweens and sequences in the running list.
int ActiveCount();

}  // namespace Tweens

}  // namespace engine
