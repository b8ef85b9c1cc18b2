#pragma once
// Timed routines as C++20 coroutines:
//   Routine Blink() { while (true) { co_await Wait(0.15f); Toggle(); } }
// started with Behaviour::StartCoroutine. A routine may co_await another Routine, which runs to its
// end before the caller goes on.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Blocks.h"

namespace engine {

// What the routine waits for before it is resumed; filled in by the awaitables below.
struct RoutineWait {
  enum class Kind { Frame, GameTime, RealTime, Until, FixedStep };
  Kind kind = Kind::Frame;
  double due = 0.0;
  std::function<bool()> until;
  std::coroutine_handle<> resume;  // innermost routine to resume
  int frame = -1;                  // the frame in which it last waited

  // Routines start and end all through play: their records and frames are recycled blocks.
  static void* operator new(size_t n) { return blocks::Allocate(n); }
  static void operator delete(void* p) { blocks::Free(p); }
};

namespace detail {
// The wait record of the routine being resumed right now (set by the scheduler).
RoutineWait* CurrentRoutineWait();
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    static void* operator new(size_t n) { return blocks::Allocate(n); }
    static void operator delete(void* p) { blocks::Free(p); }
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  RoutineWait::Kind kind;
  double seconds;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    RoutineWait* w = detail::CurrentRoutineWait();
    w->kind = kind;
    w->resume = h;
    w->until = std::move(until);
    if (kind == RoutineWait::Kind::GameTime) w->due = detail::GameTimeNow() + seconds;
    if (kind == RoutineWait::Kind::RealTime) w->due = detail::RealTimeNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Seconds of game time: stops while the time scale is 0.
inline WaitAwaiter Wait(float seconds) { return {RoutineWait::Kind::GameTime, seconds, {}}; }
// Seconds of unscaled time: runs on while the game is stopped.
inline WaitAwaiter WaitRealtime(float seconds) { return {RoutineWait::Kind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {RoutineWait::Kind::Frame, 0.0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Kind::Until, 0.0, std::move(condition)};
}
// Resumes after the next fixed step.
inline WaitAwaiter WaitForFixedUpdate() { return {RoutineWait::Kind::FixedStep, 0.0, {}}; }

}  // namespace engine
