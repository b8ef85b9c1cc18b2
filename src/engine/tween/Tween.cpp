/*
 * Runs tweens: the facade functions take a pooled node from the current world's TweenSystem, fill
 * it and return a handle. Each frame Advance adds the frame time to every running node and
 * GotoPosition turns the elapsed time into a loop, a fraction and an eased value for the node's
 * Apply. A sequence is itself a node whose Apply moves its members along its own timeline. Killing
 * just marks a node; Advance later takes it off the list and recycles it, and a raised generation
 * number makes old handles go dead.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace detail {

namespace {
// Frame times add up in floats: a tween this close to its end has reached it.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

// Puts the node at `position`, in seconds after its delay, and returns true when that is its end.
// `rewinding` matters just for nodes of no length, which would otherwise count as finished at any
// position.
bool GotoPosition(TweenNode& n, float position, bool rewinding) {
  // Start values are read when the tween first moves, not when it is made, so it picks up from
  // wherever its target is by then. Rewinding leaves `started` set, so later loops reuse the same
  // start values.
  if (!n.started) {
    n.started = true;
    n.Startup();
  }
  const float d = n.duration;
  int loop = 0;
  float inLoop = 0.0f;
  bool done = false;
  float fraction;
  // No length to divide by: the node jumps straight to its end state, or to its start when
  // rewinding. Callbacks in a sequence rely on this.
  if (d <= 0.0f) {
    done = !rewinding;
    fraction = rewinding ? 0.0f : 1.0f;
  } else {
    const float length = n.PlayLength();
    // The exact end belongs to the last loop, not to the start of one more. With 3 loops of 2 s,
    // this gives loop 2 at 2 s, a fraction of 1, where the floor below would give loop 3 at 0 s.
    if (n.Finite() && position >= length - kEndTolerance) {
      loop = std::max(n.loops, 1) - 1;
      inLoop = d;
      done = true;
    } else {
      // For d = 2 and position 2.5 this is loop 1 at 0.5 s: a fraction of 0.25 when restarting, or
      // 0.75 when a yoyo plays that loop backwards.
      loop = static_cast<int>(std::floor(std::max(position, 0.0f) / d));
      inLoop = std::max(position, 0.0f) - static_cast<float>(loop) * d;
    }
    if (n.lastLoop >= 0 && loop > n.lastLoop) {
      // Finish the loop that just ended before the next begins, so its end state and a
      // sequence's last callbacks are never skipped by a long frame.
      const bool wasBackwards = n.loopType == LoopType::Yoyo && n.lastLoop % 2 == 1;
      // An odd yoyo loop runs backwards, so its end state is 0 rather than 1.
      n.Apply(EaseValue(n.ease == Ease::Unset ? n.DefaultEase() : n.ease, wasBackwards ? 0.0f : 1.0f));
      if (n.onStepComplete) n.onStepComplete();
      // Restart makes a sequence put its members back before the next loop. A yoyo needs no such
      // jump, since it walks back through them.
      if (n.loopType == LoopType::Restart) n.RewindLoop();
    }
    const bool backwards = n.loopType == LoopType::Yoyo && loop % 2 == 1;
    fraction = std::clamp((backwards ? d - inLoop : inLoop) / d, 0.0f, 1.0f);
  }
  n.lastLoop = loop;
  const Ease ease = n.ease == Ease::Unset ? n.DefaultEase() : n.ease;
  n.Apply(EaseValue(ease, fraction));
  return done;
}

// Returns the node to its defaults and drops its callbacks with whatever they captured. `kind` and
// `generation` are left alone: Release needs the first to find the free list and raises the second
// to retire old handles. A node type that holds more state extends this.
void TweenNode::Recycle() {
  duration = 0.0f;
  delay = 0.0f;
  ease = Ease::Unset;
  loops = 1;
  loopType = LoopType::Restart;
  unscaled = relative = paused = false;
  target = TweenTarget();
  idNumber = 0;
  idText.clear();
  idPointer = nullptr;
  hasId = false;
  onComplete = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  killed = nested = started = false;
  elapsed = 0.0;
  lastLoop = -1;
}

void SequenceNode::Recycle() {
  TweenNode::Recycle();
  entries.clear();
  lastAppendStart = 0.0f;
  lastTime = 0.0f;
}

// Adds a member at `at` seconds and stretches the sequence to cover it. In a sequence of 2 s, a
// member placed at 1 with a delay of 0.5 and a length of 1 ends at 2.5, which becomes the new
// duration. Delay and length are read here once, so set them on the member before it joins.
void SequenceNode::Place(TweenNode* child, float at) {
  if (!child->Finite()) {
    Log::Warn("A tween that loops forever plays one loop inside a sequence");
    child->loops = 1;
  }
  // From here on the sequence drives this node; Advance skips it and takes it off the main list.
  child->nested = true;
  const float end = at + child->delay + child->PlayLength();
  duration = std::max(duration, end);
  entries.push_back(Entry{child, at});
}

// Brings one member to the sequence's time. `reached`, `completed` and `lastLocal` remember how
// far it got, so that its callbacks run once per pass and a member at rest is left alone.
void SequenceNode::Visit(Entry& e, float time) {
  TweenNode& n = *e.node;
  if (n.killed || !n.TargetAlive()) return;
  const float local = time - e.start - n.delay;
  if (local < 0.0f) {
    // The sequence has moved back to before this member's start: undo it and clear its marks, so
    // it plays and completes again on the next pass. The -1 equals no real position, as those are
    // 0 or more.
    if (e.reached) {
      GotoPosition(n, 0.0f, true);
      e.reached = false;
      e.completed = false;
      e.lastLocal = -1.0f;
    }
    return;
  }
  const float clamped = std::min(local, n.PlayLength());
  // A member that has finished stays clamped to its length. Applying it again would overwrite the
  // value that a later member is now moving, and would repeat onUpdate.
  if (e.reached && clamped == e.lastLocal) return;
  e.reached = true;
  e.lastLocal = clamped;
  const bool done = GotoPosition(n, clamped, false);
  if (n.onUpdate) n.onUpdate();
  // GotoPosition reports the end each time it is asked to go there, so this mark keeps onComplete
  // to one call per pass.
  if (done && !e.completed) {
    e.completed = true;
    if (n.onComplete) n.onComplete();
  }
}

void SequenceNode::Apply(float eased) {
  // The sequence's own curve bends its whole timeline: an eased 0.75 of a 4 s sequence shows its
  // members as they are at 3 s.
  const float time = eased * duration;
  // Later members win when they touch the same value going forwards, earlier ones going back.
  if (time >= lastTime) {
    for (size_t i = 0; i < entries.size(); ++i) Visit(entries[i], time);
  } else {
    for (size_t i = entries.size(); i-- > 0;) Visit(entries[i], time);
  }
  lastTime = time;
}

void SequenceNode::RewindLoop() {
  // Last to first, so the earliest member has the final word. If one member moves x from 0 to 5
  // and the next from 5 to 9, the rewind sets 5 and then 0, where the loop began.
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& e = entries[i];
    if (e.reached && !e.node->killed && e.node->TargetAlive()) GotoPosition(*e.node, 0.0f, true);
    e.reached = false;
    e.completed = false;
    e.lastLocal = -1.0f;
  }
  lastTime = 0.0f;
}

namespace {

// A callback placed in a sequence: a node of no length with nothing to apply. Its function sits in
// onComplete, which Visit runs when the sequence's time reaches it.
struct CallbackNode final : TweenNode {
  void Apply(float) override {}
};

// Each node type has its own free list in the tween system.
int NextKind() {
  static int next = 0;
  return next++;
}
// The number is fixed when a type is first used and stays the same for every system in the
// process. One number means one type, which is what lets Make cast a reused node to N.
template <class N>
int KindOf() {
  static const int kind = NextKind();
  return kind;
}

template <class T>
struct ValueNode final : TweenNode {
  std::function<T()> get;
  std::function<void(const T&)> set;
  T end{}, from{}, to{};
  void Startup() override {
    // With `relative` set, `end` is a distance: a start of 3 and an end of 2 lead to 5. Read at
    // startup, so it counts from the value the target has then.
    from = get();
    to = relative ? from + end : end;
  }
  // The eased value isn't clamped, so Back and Elastic curves can pass the end: 1.1 on the way
  // from 0 to 10 sets 11.
  void Apply(float eased) override { set(from + (to - from) * eased); }
  // Clearing the accessors frees what they captured; otherwise a free node would hold it until its
  // next use.
  void Recycle() override {
    TweenNode::Recycle();
    get = nullptr;
    set = nullptr;
  }
};

struct RotateNode final : TweenNode {
  Transform* transform = nullptr;
  bool local = false;
  RotateMode mode = RotateMode::Fast;
  glm::vec3 value{0.0f};
  glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
  glm::vec3 fromEuler{0.0f}, toEuler{0.0f};

  glm::quat Current() const { return local ? transform->localRotation() : transform->rotation(); }
  void Set(const glm::quat& q) const { local ? transform->SetLocalRotation(q) : transform->SetRotation(q); }
  void Startup() override {
    fromQ = Current();
    fromEuler = Transform::EulerFromQuat(fromQ);
    toEuler = relative ? fromEuler + value : value;
    toQ = Transform::QuatFromEuler(toEuler);
  }
  // Fast blends the two orientations and takes the short way, so a turn from 0 to 270 degrees goes
  // back by 90. FastBeyond360 blends the angles themselves, so 0 to 720 makes two full turns. The
  // two Add modes turn by `value` from the start rotation, multiplied on the left for the outer
  // axes or on the right for the object's own; they ignore toQ.
  void Apply(float e) override {
    switch (mode) {
      case RotateMode::Fast: Set(glm::slerp(fromQ, toQ, e)); break;
      case RotateMode::FastBeyond360: Set(Transform::QuatFromEuler(fromEuler + (toEuler - fromEuler) * e)); break;
      case RotateMode::WorldAxisAdd: Set(Transform::QuatFromEuler(value * e) * fromQ); break;
      case RotateMode::LocalAxisAdd: Set(fromQ * Transform::QuatFromEuler(value * e)); break;
    }
  }
};

// Swings of the local rotation through offsets laid out evenly in time; the last is zero.
struct SwingNode final : TweenNode {
  Transform* transform = nullptr;
  std::vector<glm::vec3> offsets;
  glm::quat fromQ{1, 0, 0, 0};
  void Startup() override { fromQ = transform->localRotation(); }
  // With 4 offsets and e = 0.6, pos is 2.4: the swing is 0.4 of the way from offsets[1] to
  // offsets[2]. At e = 1 the index is capped at 3 and the last offset is reached in full. The list
  // must not be empty, or size() - 1 would wrap around.
  void Apply(float e) override {
    const float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(offsets.size());
    const size_t i = std::min(static_cast<size_t>(pos), offsets.size() - 1);
    const glm::vec3 a = i == 0 ? glm::vec3(0.0f) : offsets[i - 1];
    const glm::vec3 off = a + (offsets[i] - a) * std::min(pos - static_cast<float>(i), 1.0f);
    // Built on the rotation read at startup, not on the previous frame's, so the swings don't add
    // up.
    transform->SetLocalRotation(fromQ * Transform::QuatFromEuler(off));
  }
  void Recycle() override {
    TweenNode::Recycle();
    offsets.clear();
  }
};

// Creates the tween system on first use. Callers must handle null; those that make a tween then
// return an empty handle.
TweenSystem* Runner() {
  World* w = World::Current();
  if (!w) {
    Log::Error("A tween was made with no world running; it does nothing");
    return nullptr;
  }
  return &w->GetOrAddSystem<TweenSystem>();
}

// A node of type N from the system's free ones, or a new one when none is free.
template <class N>
N* Make(TweenSystem& s, TweenTarget target, float duration) {
  // A first request makes 8 nodes; when those are all in use it makes 8 more, then 16, then 32.
  // Own puts them on the free list, so the second Reuse finds one.
  const int kind = KindOf<N>();
  TweenNode* n = s.Reuse(kind);
  if (!n) {
    // Out of free nodes: make as many again as there are, so a peak that comes back finds them.
    const size_t more = std::max<size_t>(s.Made(kind), 8);
    for (size_t i = 0; i < more; ++i) s.Own(std::make_unique<N>(), kind);
    n = s.Reuse(kind);
  }
  n->target = std::move(target);
  n->duration = std::max(duration, 0.0f);
  return static_cast<N*>(n);
}

template <class H>
H Start(TweenSystem& s, TweenNode* n) {
  // The node doesn't move yet: its first step comes with the next Advance. The handle records the
  // current generation so that it can tell when the node has been given to another tween.
  s.Add(n);
  return H(s.Handle(n), n->generation);
}

// Sends a node to its end first when `complete`, running its completion; then kills it.
void KillNode(TweenNode& n, bool complete) {
  if (n.killed) return;
  // A tween that loops forever has no end to go to, and one whose target is gone must not touch
  // it, so both are killed without completing.
  if (complete && n.Finite() && n.TargetAlive()) {
    GotoPosition(n, n.PlayLength(), false);
    // Marked before the callback runs, so a callback that kills the same tween again returns at
    // once instead of completing it twice.
    n.killed = true;
    if (n.onComplete) n.onComplete();
  }
  n.killed = true;
}

}  // namespace
}  // namespace detail

using detail::TweenNode;

// ---- targets and handles ----

TweenTarget::TweenTarget(const Object& object) : key(&object), life(object.LifeToken()), bound(true) {}
// The address is the key that Kill and IsTweening compare with; the life token tells whether the
// object still exists.
TweenTarget::TweenTarget(const Transform& transform)
    : key(&transform), life(transform.LifeToken()), bound(true) {}

// Null when the system is gone or the node now serves another tween. The handle methods below go
// through here, so calls on an old handle do nothing.
std::shared_ptr<TweenNode> TweenBase::Lock() const {
  auto n = node_.lock();
  return n && n->generation == generation_ ? n : nullptr;
}

// A killed node keeps its generation until Advance recycles it, so a successful Lock alone does
// not mean the tween is running.
bool TweenBase::IsActive() const {
  auto n = Lock();
  return n && !n->killed;
}
// Also true while the tween is still waiting out its delay.
bool TweenBase::IsPlaying() const {
  auto n = Lock();
  return n && !n->killed && !n->paused;
}
float TweenBase::Duration() const {
  auto n = Lock();
  return n ? n->duration : 0.0f;
}

void TweenBase::Kill(bool complete) {
  if (auto n = Lock()) detail::KillNode(*n, complete);
}

void TweenBase::SetEaseImpl(Ease ease) {
  if (auto n = Lock()) n->ease = ease;
}
// An unknown name leaves the current curve in place.
void TweenBase::SetEaseImpl(std::string_view name) {
  auto n = Lock();
  if (!n) return;
  if (auto e = EaseFromName(name)) {
    n->ease = *e;
  } else {
    Log::Warn("Unknown easing curve \"{}\"", name);
  }
}
void TweenBase::SetLoopsImpl(int loops, LoopType type) {
  if (auto n = Lock()) {
    // Any negative count is stored as -1, and 0 becomes 1.
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
  }
}
void TweenBase::SetUpdateImpl(bool unscaled) {
  if (auto n = Lock()) n->unscaled = unscaled;
}
void TweenBase::SetDelayImpl(float seconds) {
  if (auto n = Lock()) n->delay = std::max(seconds, 0.0f);
}
void TweenBase::SetRelativeImpl(bool relative) {
  if (auto n = Lock()) n->relative = relative;
}
// `hasId` tells an id of 0 from no id at all. The Kill overloads pick out the kind of id by which
// of the text and the pointer is filled in.
void TweenBase::SetIdImpl(long long number, std::string text, const void* pointer) {
  if (auto n = Lock()) {
    n->hasId = true;
    n->idNumber = number;
    n->idText = std::move(text);
    n->idPointer = pointer;
  }
}
void TweenBase::SetTargetImpl(TweenTarget target) {
  if (auto n = Lock()) n->target = std::move(target);
}
void TweenBase::OnCompleteImpl(std::function<void()> fn) {
  if (auto n = Lock()) n->onComplete = std::move(fn);
}
void TweenBase::OnUpdateImpl(std::function<void()> fn) {
  if (auto n = Lock()) n->onUpdate = std::move(fn);
}
void TweenBase::OnStepCompleteImpl(std::function<void()> fn) {
  if (auto n = Lock()) n->onStepComplete = std::move(fn);
}
void TweenBase::SetPausedImpl(bool paused) {
  if (auto n = Lock()) n->paused = paused;
}

// ---- sequences ----

namespace {
// Null for a dead handle, a killed sequence or a plain tween, which turns the builder calls below
// into no-ops that can still be chained.
detail::SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& hold) {
  return hold && !hold->killed ? dynamic_cast<detail::SequenceNode*>(hold.get()) : nullptr;
}
// A node in two sequences would be released by both and so land on the free list twice, and one
// inside itself would make Release recurse without end.
TweenNode* Adoptable(const std::shared_ptr<TweenNode>& n, const TweenNode* sequence) {
  if (!n || n->killed) return nullptr;
  if (n->nested || n.get() == sequence) {
    Log::Warn("A tween can join only one sequence");
    return nullptr;
  }
  return n.get();
}
}  // namespace

Sequence& Sequence::Append(const TweenBase& tween) {
  const std::shared_ptr<TweenNode> hold = Lock();
  if (auto* s = AsSequence(hold)) {
    if (auto child = Adoptable(tween.Lock(), s)) {
      // Recorded before Place, which moves the duration on. After appending 1 s and then 2 s this
      // is 1, so a joined tween of 3 s runs from 1 to 4 and the sequence grows to 4 s.
      s->lastAppendStart = s->duration;
      s->Place(child, s->duration);
    }
  }
  return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
  const std::shared_ptr<TweenNode> hold = Lock();
  if (auto* s = AsSequence(hold)) {
    // Starts with the last appended tween. Intervals, callbacks, inserted and joined tweens do not
    // move that point.
    if (auto child = Adoptable(tween.Lock(), s)) s->Place(child, s->lastAppendStart);
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
  const std::shared_ptr<TweenNode> hold = Lock();
  if (auto* s = AsSequence(hold)) {
    if (auto child = Adoptable(tween.Lock(), s)) s->Place(child, std::max(atSeconds, 0.0f));
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  const std::shared_ptr<TweenNode> hold = Lock();
  // A pause needs no node: a longer duration makes the next Append start later.
  if (auto* s = AsSequence(hold)) s->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  const std::shared_ptr<TweenNode> hold = Lock();
  if (auto* s = AsSequence(hold)) InsertCallback(s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  const std::shared_ptr<TweenNode> hold = Lock();
  if (auto* s = AsSequence(hold)) {
    TweenSystem* runner = detail::Runner();
    if (!runner) return *this;
    // This node is not added to the system's list. The sequence holds it as a member, and it goes
    // back to the free list when the sequence is released.
    auto* c = detail::Make<detail::CallbackNode>(*runner, TweenTarget(), 0.0f);
    c->onComplete = std::move(fn);
    s->Place(c, std::max(atSeconds, 0.0f));
  }
  return *this;
}

// ---- the facade ----

namespace Tweens {

// type_identity_t keeps T from being deduced from the accessors, so plain lambdas convert to
// std::function and the end value or an explicit argument decides T.
template <class T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue, float duration) {
  TweenSystem* s = detail::Runner();
  if (!s) return Tween();
  auto* n = detail::Make<detail::ValueNode<T>>(*s, std::move(target), duration);
  n->get = std::move(getter);
  n->set = std::move(setter);
  n->end = endValue;
  return detail::Start<Tween>(*s, n);
}
// The template's body is visible only in this source file, so other code can link just the types
// instantiated here. Add a line for each new one.
template Tween To<float>(TweenTarget, std::function<float()>, std::function<void(const float&)>, const float&,
                         float);
template Tween To<glm::vec2>(TweenTarget, std::function<glm::vec2()>, std::function<void(const glm::vec2&)>,
                             const glm::vec2&, float);
template Tween To<glm::vec3>(TweenTarget, std::function<glm::vec3()>, std::function<void(const glm::vec3&)>,
                             const glm::vec3&, float);
template Tween To<glm::vec4>(TweenTarget, std::function<glm::vec4()>, std::function<void(const glm::vec4&)>,
                             const glm::vec4&, float);

// Has no target, so it runs until it ends or is killed through its handle, an id or KillAll.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return To<float>(
      TweenTarget(), [from] { return from; }, [fn = std::move(onValue)](const float& v) { fn(v); }, to, duration);
}

Sequence CreateSequence() {
  TweenSystem* s = detail::Runner();
  if (!s) return Sequence();
  return detail::Start<Sequence>(*s, detail::Make<detail::SequenceNode>(*s, TweenTarget(), 0.0f));
}

// An empty interval with a callback at its end. With a delay of 0 the sequence has no length, and
// the action runs on the next Advance rather than inside this call.
Sequence DelayedCall(float delay, std::function<void()> action, bool unscaled) {
  return CreateSequence().AppendInterval(delay).AppendCallback(std::move(action)).SetUpdate(unscaled);
}

namespace {
// One coordinate of a vector read and written through a transform's accessors.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Axis(Transform& t, int axis, float end, float duration) {
  return To<float>(
      t, [&t, axis] { return (t.*Get)()[axis]; },
      [&t, axis](const float& v) {
        // Reads the whole vector again on each step and changes one coordinate, so tweens on the
        // other axes can run at the same time without undoing each other.
        glm::vec3 p = (t.*Get)();
        p[axis] = v;
        (t.*Set)(p);
      },
      end, duration);
}
// LocalAxis takes a plain function that returns a vector by value, so these two wrap the
// transform's members.
glm::vec3 LocalPos(const Transform& t) { return t.localPosition(); }
glm::vec3 LocalScl(const Transform& t) { return t.localScale(); }

template <glm::vec3 (*Get)(const Transform&), void (Transform::*Set)(const glm::vec3&)>
Tween LocalAxis(Transform& t, int axis, float end, float duration) {
  return To<float>(
      t, [&t, axis] { return Get(t)[axis]; },
      [&t, axis](const float& v) {
        glm::vec3 p = Get(t);
        p[axis] = v;
        (t.*Set)(p);
      },
      end, duration);
}

Tween Rotation(Transform& t, const glm::vec3& euler, float duration, RotateMode mode, bool local) {
  TweenSystem* s = detail::Runner();
  if (!s) return Tween();
  auto* n = detail::Make<detail::RotateNode>(*s, t, duration);
  // RotateNode has no Recycle of its own: a reused node still holds its last transform, mode and
  // value, so all four fields must be set here.
  n->transform = &t;
  n->local = local;
  n->mode = mode;
  n->value = euler;
  return detail::Start<Tween>(*s, n);
}

// `count` swings written by `offset(i)` into a reused node's buffer, then the return to zero.
template <class Offset>
Tween Swing(Transform& t, float duration, int count, Offset offset) {
  TweenSystem* s = detail::Runner();
  if (!s) return Tween();
  auto* n = detail::Make<detail::SwingNode>(*s, t, duration);
  n->transform = &t;
  n->offsets.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i < count; ++i) n->offsets.push_back(offset(i));
  // Ends the motion at the start rotation, and keeps the list from being empty, which
  // SwingNode::Apply depends on.
  n->offsets.push_back(glm::vec3(0.0f));
  return detail::Start<Tween>(*s, n);
}

// `vibrato` is swings per second: 0.5 s at 10 gives 5. The result is held between 1 and 1000, so
// even a very short tween swings once.
int SwingCount(float duration, int vibrato) {
  return std::clamp(static_cast<int>(std::lround(duration * static_cast<float>(std::max(vibrato, 1)))), 1, 1000);
}
}  // namespace

Tween Move(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(
      t, [&t] { return t.position(); }, [&t](const glm::vec3& p) { t.SetPosition(p); }, end, duration);
}
Tween MoveX(Transform& t, float end, float d) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 0, end, d);
}
Tween MoveY(Transform& t, float end, float d) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 1, end, d);
}
Tween MoveZ(Transform& t, float end, float d) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 2, end, d);
}
Tween LocalMove(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(
      t, [&t] { return t.localPosition(); }, [&t](const glm::vec3& p) { t.SetLocalPosition(p); }, end, duration);
}
Tween LocalMoveX(Transform& t, float end, float d) {
  return LocalAxis<LocalPos, &Transform::SetLocalPosition>(t, 0, end, d);
}
Tween LocalMoveY(Transform& t, float end, float d) {
  return LocalAxis<LocalPos, &Transform::SetLocalPosition>(t, 1, end, d);
}
Tween LocalMoveZ(Transform& t, float end, float d) {
  return LocalAxis<LocalPos, &Transform::SetLocalPosition>(t, 2, end, d);
}
Tween Rotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
  return Rotation(t, euler, d, mode, false);
}
Tween LocalRotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
  return Rotation(t, euler, d, mode, true);
}
Tween Scale(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(
      t, [&t] { return t.localScale(); }, [&t](const glm::vec3& s) { t.SetLocalScale(s); }, end, duration);
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
Tween ScaleX(Transform& t, float end, float d) { return LocalAxis<LocalScl, &Transform::SetLocalScale>(t, 0, end, d); }
Tween ScaleY(Transform& t, float end, float d) { return LocalAxis<LocalScl, &Transform::SetLocalScale>(t, 1, end, d); }
Tween ScaleZ(Transform& t, float end, float d) { return LocalAxis<LocalScl, &Transform::SetLocalScale>(t, 2, end, d); }

// The first swing goes the full way; the rest change sides, scaled by `elasticity` and fading out.
// A punch of 10 with 4 swings and an elasticity of 0.5 gives 10, -3.75, 2.5, -1.25 and then 0. An
// elasticity of 0 leaves the first swing and the return.
Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  const int n = SwingCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return Swing(t, duration, n, [&](int i) {
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    const float side = i == 0 ? 1.0f : (i % 2 == 0 ? elasticity : -elasticity);
    return punch * fade * side;
  });
}

Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  const int n = SwingCount(duration, vibrato);
  // The swings are drawn now, not as the tween plays, with three calls on this world's generator
  // per swing. Making a shake therefore shifts what later users of that generator get.
  Random& random = t.gameObject().world().random();
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  return Swing(t, duration, n, [&](int i) {
    // With 4 swings the fade runs 1, 0.75, 0.5, 0.25. A spread of 0 makes the cosine 1, so each
    // swing has its full strength; at 90 it can shrink to nothing.
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    glm::vec3 dir;
    // Each axis swings to the other side of its last swing, turned by up to `spread` degrees.
    for (int a = 0; a < 3; ++a) dir[a] = side * std::cos(glm::radians(random.Range(-spread, spread)));
    return strength * dir * fade;
  });
}

namespace {
// Looks the system up without creating it: where no tween was ever made there is nothing to kill,
// and the answer is 0.
int KillWhere(const std::function<bool(const TweenNode&)>& match, bool complete) {
  World* w = World::Current();
  TweenSystem* s = w ? w->GetSystem<TweenSystem>() : nullptr;
  return s ? s->Kill(match, complete) : 0;
}
}  // namespace

// One pointer can name either a target or an id, and a tween matching either way is killed. Null
// matches nothing.
int Kill(const void* targetOrId, bool complete) {
  if (!targetOrId) return 0;
  return KillWhere(
      [targetOrId](const TweenNode& n) {
        return n.target.key == targetOrId || (n.hasId && n.idPointer == targetOrId);
      },
      complete);
}
int Kill(const Object& target, bool complete) { return Kill(static_cast<const void*>(&target), complete); }
int Kill(const Transform& target, bool complete) { return Kill(static_cast<const void*>(&target), complete); }
int Kill(int id, bool complete) {
  return KillWhere(
      [id](const TweenNode& n) { return n.hasId && !n.idPointer && n.idText.empty() && n.idNumber == id; },
      complete);
}
int Kill(std::string_view id, bool complete) {
  return KillWhere([id](const TweenNode& n) { return n.hasId && !n.idText.empty() && n.idText == id; }, complete);
}
// Null becomes empty text, which the overload above never matches.
int Kill(const char* id, bool complete) { return Kill(std::string_view(id ? id : ""), complete); }
int KillAll(bool complete) {
  return KillWhere([](const TweenNode&) { return true; }, complete);
}

bool IsTweening(const void* targetOrId) {
  World* w = World::Current();
  TweenSystem* s = w ? w->GetSystem<TweenSystem>() : nullptr;
  if (!s || !targetOrId) return false;
  return s->Any([targetOrId](const TweenNode& n) {
    return n.target.key == targetOrId || (n.hasId && n.idPointer == targetOrId);
  });
}

int ActiveCount() {
  World* w = World::Current();
  TweenSystem* s = w ? w->GetSystem<TweenSystem>() : nullptr;
  return s ? s->activeCount() : 0;
}

}  // namespace Tweens

// ---- the system ----

TweenSystem::TweenSystem() : life_(std::make_shared<const char>(0)) {
  tweens_.reserve(256);
  finished_.reserve(256);
}
TweenSystem::~TweenSystem() = default;

// Null when this kind has no free node. Nodes lie on the free list marked as killed, so the mark
// is cleared as one is handed out.
TweenNode* TweenSystem::Reuse(int kind) {
  if (kind < 0 || static_cast<size_t>(kind) >= free_.size() || free_[static_cast<size_t>(kind)].empty()) return nullptr;
  TweenNode* n = free_[static_cast<size_t>(kind)].back();
  free_[static_cast<size_t>(kind)].pop_back();
  n->killed = false;
  return n;
}

// nodes_ owns the node for the life of the system; the other lists hold plain pointers to it. The
// new node goes onto the free list, and Make then takes it from there.
void TweenSystem::Own(std::unique_ptr<TweenNode> node, int kind) {
  node->kind = kind;
  if (static_cast<size_t>(kind) >= free_.size()) {
    free_.resize(static_cast<size_t>(kind) + 1);
    made_.resize(static_cast<size_t>(kind) + 1, 0);
  }
  free_[static_cast<size_t>(kind)].push_back(node.get());
  ++made_[static_cast<size_t>(kind)];
  nodes_.push_back(std::move(node));
}

size_t TweenSystem::Made(int kind) const {
  return kind >= 0 && static_cast<size_t>(kind) < made_.size() ? made_[static_cast<size_t>(kind)] : 0;
}

void TweenSystem::Add(TweenNode* node) { tweens_.push_back(node); }

std::weak_ptr<TweenNode> TweenSystem::Handle(TweenNode* node) const {
  // Shares the system's life, points at the node: handles expire with the system.
  return std::shared_ptr<TweenNode>(life_, node);
}

void TweenSystem::Release(TweenNode* n) {
  // The members go back first, while the entries still list them: Recycle clears that list.
  if (auto* seq = dynamic_cast<detail::SequenceNode*>(n)) {
    for (auto& e : seq->entries) Release(e.node);
  }
  // Recycle clears `killed`, so the mark has to be set again after it, not before.
  n->Recycle();
  // Old handles no longer match; a stale node in a list reads as killed.
  ++n->generation;
  n->killed = true;
  free_[static_cast<size_t>(n->kind)].push_back(n);
}

void TweenSystem::OnTweens() { Advance(world().time().deltaTime, world().time().unscaledDeltaTime); }

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
  // Completions may start tweens (the list grows) or kill others: walk by index, re-reading.
  const size_t count = tweens_.size();
  // `count` is fixed before the walk, so tweens started by a callback wait for the next Advance.
  // Nothing is removed until the walk is over, which keeps the indexes valid.
  for (size_t i = 0; i < count; ++i) {
    TweenNode* n = tweens_[i];
    if (n->killed || n->nested || n->paused) continue;
    // A tween whose target is gone ends without its onComplete.
    if (!n->TargetAlive()) {
      n->killed = true;
      continue;
    }
    // Elapsed time includes the delay and is subtracted from below, so no time is lost at the
    // start: with a delay of 0.5, reaching 0.6 puts the tween at 0.1.
    n->elapsed += n->unscaled ? unscaledDelta : scaledDelta;
    if (n->elapsed < n->delay) continue;
    const bool done = detail::GotoPosition(*n, static_cast<float>(n->elapsed - n->delay), false);
    if (n->onUpdate) n->onUpdate();
    // A setter or onUpdate may have killed the tween just now, and then it must not complete.
    if (done && !n->killed) {
      n->killed = true;
      if (n->onComplete) n->onComplete();
    }
  }
  // Members of a sequence leave the list and go back with their sequence; the rest go back now,
  // after the list is settled, as dropping their callbacks may run destructors.
  std::erase_if(tweens_, [this](TweenNode* n) {
    // Tested before `killed`: a killed member still belongs to its sequence, and releasing it here
    // as well would free it twice.
    if (n->nested) return true;
    if (!n->killed) return false;
    finished_.push_back(n);
    return true;
  });
  for (TweenNode* n : finished_) Release(n);
  finished_.clear();
}

// Marks the matching tweens and returns their number; the next Advance removes them. Members of a
// sequence are passed over, as they stop with the sequence. The size is read again on each turn,
// so tweens started by completion callbacks are checked too.
int TweenSystem::Kill(const std::function<bool(const TweenNode&)>& match, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenNode* n = tweens_[i];
    if (n->killed || n->nested || !match(*n)) continue;
    ++killed;
    detail::KillNode(*n, complete);
  }
  return killed;
}

bool TweenSystem::Any(const std::function<bool(const TweenNode&)>& match) const {
  for (const TweenNode* t : tweens_) {
    if (!t->killed && !t->nested && match(*t)) return true;
  }
  return false;
}

// A sequence counts as one, whatever it contains; paused and delayed tweens count as well.
int TweenSystem::activeCount() const {
  int n = 0;
  for (const TweenNode* t : tweens_) n += (!t->killed && !t->nested) ? 1 : 0;
  return n;
}

}  // namespace engine
