#pragma once
// The arguments of a panel's show: boxed values whose meaning each panel defines (a level, an
// amount, a BigInteger, a callback). Values keep their exact type, with two exceptions that would
// otherwise never match: text (a literal, a string_view) is stored as std::string, and a plain
// callable with no arguments is stored as ED_Void.
//
//   UIPanelManager::Instance()->ShowUI<StageRewardPanel>(level, BigInteger(500), ED_Void([] { ... }));
//   int level = args.GetOr<int>(0, 1);
//   if (const BigInteger* amount = args.Get<BigInteger>(1)) ...
#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "events/ActionDo.h"

class PanelArgs {
 public:
  PanelArgs() = default;

  template <class... A>
  static PanelArgs Of(A&&... values) {
    PanelArgs args;
    args.values_.reserve(sizeof...(A));
    (args.values_.push_back(Box(std::forward<A>(values))), ...);
    return args;
  }

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const std::any& operator[](size_t i) const { return values_.at(i); }

  // The value at i, or nullptr when there is none or it has another type.
  template <class T>
  const T* Get(size_t i) const {
    return i < values_.size() ? std::any_cast<T>(&values_[i]) : nullptr;
  }
  template <class T>
  T GetOr(size_t i, T fallback) const {
    const T* v = Get<T>(i);
    return v ? *v : std::move(fallback);
  }

 private:
  template <class A>
  static std::any Box(A&& value) {
    using D = std::decay_t<A>;
    if constexpr (std::is_convertible_v<D, std::string_view> && !std::is_same_v<D, std::nullptr_t>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_invocable_r_v<void, D&> && !std::is_same_v<D, ED_Void> &&
                         !std::is_same_v<D, std::any>) {
      return ED_Void(std::forward<A>(value));
    } else {
      return D(std::forward<A>(value));
    }
  }

  std::vector<std::any> values_;
};
