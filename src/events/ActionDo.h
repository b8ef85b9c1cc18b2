#pragma once
// Callback types of the event bus and the framework. A Delegate made from an object and a member
// function compares equal to another made from the same pair, so listeners can remove themselves the
// way they added themselves; a Delegate made from any other callable is equal only to its own copies.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

namespace LM {

namespace detail {
// One sequence for every callable type: keys of two different lambdas never meet.
inline uint64_t NextCallableKey() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}
}  // namespace detail

template <class R, class... A>
class Delegate {
 public:
  Delegate() = default;

  template <class T, class... P>
  Delegate(T* object, R (T::*method)(P...))
      : fn_([object, method](A... a) -> R { return (object->*method)(std::forward<A>(a)...); }), target_(object) {
    static_assert(sizeof(method) <= sizeof(Key));
    std::memcpy(key_.data(), &method, sizeof(method));
  }

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>)
  Delegate(F f) : fn_(std::move(f)) {
    uint64_t id = detail::NextCallableKey();
    std::memcpy(key_.data(), &id, sizeof(id));
  }

  R operator()(A... a) const { return fn_(std::forward<A>(a)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_; }

 private:
  using Key = std::array<unsigned char, 16>;
  std::function<R(A...)> fn_;
  const void* target_ = nullptr;
  Key key_{};
};

namespace detail {
template <class... T>
struct FuncOf;
template <class R>
struct FuncOf<R> {
  using type = Delegate<R>;
};
template <class T1, class R>
struct FuncOf<T1, R> {
  using type = Delegate<R, T1>;
};
template <class T1, class T2, class R>
struct FuncOf<T1, T2, R> {
  using type = Delegate<R, T1, T2>;
};
template <class T1, class T2, class T3, class R>
struct FuncOf<T1, T2, T3, R> {
  using type = Delegate<R, T1, T2, T3>;
};
}  // namespace detail

namespace ActionDo {
// No result: EventCallback<>, EventCallback<T1>, EventCallback<T1, T2>, EventCallback<T1, T2, T3>.
template <class... T>
using EventCallback = Delegate<void, T...>;
// With a result, the result type last: FuncCallback<R>, FuncCallback<T1, R> … FuncCallback<T1, T2, T3, R>.
template <class... T>
using FuncCallback = typename detail::FuncOf<T...>::type;
}  // namespace ActionDo

}  // namespace LM

// The framework's general callback types.
using ED_Void = LM::Delegate<void>;
using ED_Void_I = LM::Delegate<void, int>;
using ED_Void_B = LM::Delegate<void, bool>;
using ED_Void_F = LM::Delegate<void, float>;
using ED_Void_S = LM::Delegate<void, std::string>;
using ED_Bool_I = LM::Delegate<bool, int>;
template <class R>
using ED_0Param_Return = LM::Delegate<R>;
template <class P1, class R>
using ED_1Param_Return = LM::Delegate<R, P1>;
template <class P1, class P2, class R>
using ED_2Param_Return = LM::Delegate<R, P1, P2>;
template <class P1, class P2, class P3, class R>
using ED_3Param_Return = LM::Delegate<R, P1, P2, P3>;
template <class P1, class P2, class P3, class P4, class R>
using ED_4Param_Return = LM::Delegate<R, P1, P2, P3, P4>;
template <class P1>
using ED_1Param = LM::Delegate<void, P1>;
template <class P1, class P2>
using ED_2Param = LM::Delegate<void, P1, P2>;
template <class P1, class P2, class P3>
using ED_3Param = LM::Delegate<void, P1, P2, P3>;
template <class P1, class P2, class P3, class P4>
using ED_4Param = LM::Delegate<void, P1, P2, P3, P4>;
