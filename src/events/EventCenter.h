#pragma once
// The in-process event bus: one bus per GameElement (the game uses Default). Each id holds an ordered
// list of callbacks of one callback type; a listener of another type is refused when it is added, and a
// dispatch whose arguments do not fit is refused with an error, so a mismatch never calls anything.
// An event of GEventConst carries its argument types: adding, subscribing or dispatching it with
// others does not compile. Subscribe returns a handle that ends the subscription when it goes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "events/ActionDo.h"
#include "events/GEventConst.h"

namespace LM {

enum class GameElement { None = 0, Default = 1, Module = 2, SafeScene = 3, FightScene = 4, Audio = 5, Video = 6,
                         Hero = 7, Monster = 8, Npc = 9 };

class EventCenter;

// One listener on one bus, held by its listener as a member: it unsubscribes when it is destroyed,
// reset or assigned over, and does nothing when its bus is already gone.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& o) noexcept : bus_(std::move(o.bus_)), end_(std::exchange(o.end_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      bus_ = std::move(o.bus_);
      end_ = std::exchange(o.end_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset();
  explicit operator bool() const { return static_cast<bool>(end_); }

 private:
  friend class EventCenter;
  Subscription(std::weak_ptr<EventCenter* const> bus, std::function<void(EventCenter&)> end)
      : bus_(std::move(bus)), end_(std::move(end)) {}
  std::weak_ptr<EventCenter* const> bus_;
  std::function<void(EventCenter&)> end_;
};

// The subscriptions of one listener, ended together when it goes.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription pSubscription) {
    mList.push_back(std::move(pSubscription));
    return *this;
  }
  void Clear() { mList.clear(); }
  size_t size() const { return mList.size(); }

 private:
  std::vector<Subscription> mList;
};

namespace detail {
template <class... T>
struct Types {};
// The values given fit an event when they are its argument types, up to const and reference.
template <class Given, class Declared>
inline constexpr bool kFits = false;
template <class... G, class... D>
  requires(sizeof...(G) == sizeof...(D))
inline constexpr bool kFits<Types<G...>, Types<D...>> = (std::is_same_v<std::remove_cvref_t<G>, D> && ...);
}  // namespace detail

class EventCenter {
 public:
  EventCenter() = default;
  EventCenter(const EventCenter&) = delete;
  EventCenter& operator=(const EventCenter&) = delete;

  static EventCenter& Get(GameElement pElement = GameElement::Default);
  static void ClearData();

  // ---- typed: the event's declaration decides the arguments ----

  template <int Id, class... E>
  void Add(GEventConst::Event<Id, E...>, const Delegate<void, E...>& pCallback) {
    Add(Id, pCallback);
  }
  template <int Id, class... E, class R, class... A>
  void Add(GEventConst::Event<Id, E...>, const Delegate<R, A...>&) = delete;  // not the event's arguments

  template <int Id, class... E>
  void Remove(GEventConst::Event<Id, E...>, const Delegate<void, E...>& pCallback) {
    Remove(Id, pCallback);
  }
  template <int Id, class... E, class R, class... A>
  void Remove(GEventConst::Event<Id, E...>, const Delegate<R, A...>&) = delete;

  template <int Id, class... E, class... A>
    requires detail::kFits<detail::Types<A...>, detail::Types<E...>>
  void Dispatch(GEventConst::Event<Id, E...>, const A&... pArgs) {
    Dispatch<E...>(Id, pArgs...);
  }
  template <int Id, class... E, class... A>
  void Dispatch(GEventConst::Event<Id, E...>, const A&...) = delete;  // not the event's arguments

  // A member function of the listener; its parameters are the event's, up to const and reference.
  template <int Id, class... E, class T, class C, class... P>
    requires std::is_base_of_v<C, T> && detail::kFits<detail::Types<P...>, detail::Types<E...>>
  Subscription Subscribe(GEventConst::Event<Id, E...>, T* pObject, void (C::*pMethod)(P...)) {
    return Listen<E...>(Id, [pObject, pMethod](E... a) { (pObject->*pMethod)(std::move(a)...); });
  }
  template <int Id, class... E, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<void, F&, E...>)
  Subscription Subscribe(GEventConst::Event<Id, E...>, F pCallback) {
    return Listen<E...>(Id, std::move(pCallback));
  }

  // ---- by plain id: checked when it runs ----

  template <class R, class... A>
  void Add(int pId, const Delegate<R, A...>& pCallback) {
    Slot& slot = mEventPool[pId];
    const std::type_index type(typeid(Delegate<R, A...>));
    if (slot.count > 0 && slot.type != type) {
      WarnAddType();
      return;
    }
    auto next = std::make_shared<std::vector<Delegate<R, A...>>>();
    if (slot.count > 0) *next = *List<R, A...>(slot);
    next->push_back(pCallback);
    slot.type = type;
    slot.count = next->size();
    slot.list = std::move(next);
  }

  template <class R, class... A>
  void Remove(int pId, const Delegate<R, A...>& pCallback) {
    auto it = mEventPool.find(pId);
    if (it == mEventPool.end()) return;
    Slot& slot = it->second;
    if (slot.count == 0) return;
    if (slot.type != std::type_index(typeid(Delegate<R, A...>))) {
      WarnRemoveType();
      return;
    }
    auto next = std::make_shared<std::vector<Delegate<R, A...>>>(*List<R, A...>(slot));
    // The latest occurrence goes first, like a multicast delegate.
    for (auto r = next->rbegin(); r != next->rend(); ++r) {
      if (*r == pCallback) {
        next->erase(std::next(r).base());
        break;
      }
    }
    slot.count = next->size();
    slot.list = std::move(next);
  }

  // Only while the id is known: a listener that may be missing is no error for the sender.
  template <int Id, class... E, class... A>
    requires detail::kFits<detail::Types<A...>, detail::Types<E...>>
  void DispatchIfHeard(GEventConst::Event<Id, E...> pEvent, const A&... pArgs) {
    if (Has(Id)) Dispatch(pEvent, pArgs...);
  }

  void Delete(int pId) { mEventPool.erase(pId); }
  void Clear() { mEventPool.clear(); }
  bool Has(int pId) const { return mEventPool.count(pId) > 0; }
  // How many callbacks the id holds (0 for an unknown or emptied id).
  size_t Listeners(int pId) const {
    auto it = mEventPool.find(pId);
    return it == mEventPool.end() ? 0 : it->second.count;
  }

  // Callbacks of every id together, for the soak runs' statistics.
  size_t AllListeners() const {
    size_t n = 0;
    for (const auto& [id, slot] : mEventPool) n += slot.count;
    return n;
  }

  // Runs every callback of the id in the order added. The list is a snapshot: listeners added or
  // removed by a callback take effect from the next dispatch.
  template <class... A>
  void Dispatch(int pId, const A&... pArgs) {
    const Slot* slot = Find(pId, "Dispatch Error! Cannot found event Id= ");
    if (!slot || slot->count == 0) return;
    if (slot->type != std::type_index(typeid(Delegate<void, A...>))) {
      ErrorArguments(pId);
      return;
    }
    auto list = List<void, A...>(*slot);  // keeps the snapshot alive during the calls
    for (const auto& cb : *list) cb(pArgs...);
  }

  // For callbacks with a result: the last callback's result, or nothing.
  template <class R, class... A>
  std::optional<R> DispatchR(int pId, const A&... pArgs) {
    const Slot* slot = Find(pId, "Dispatch Error! Cannot found event Id ");
    if (!slot || slot->count == 0) return std::nullopt;
    if (slot->type != std::type_index(typeid(Delegate<R, A...>))) {
      ErrorArguments(pId);
      return std::nullopt;
    }
    auto list = List<R, A...>(*slot);
    std::optional<R> result;
    for (const auto& cb : *list) result = cb(pArgs...);
    return result;
  }

 private:
  struct Slot {
    std::type_index type{typeid(void)};
    std::shared_ptr<const void> list;
    size_t count = 0;
  };
  template <class R, class... A>
  static std::shared_ptr<const std::vector<Delegate<R, A...>>> List(const Slot& slot) {
    return std::static_pointer_cast<const std::vector<Delegate<R, A...>>>(slot.list);
  }
  // Each subscription gets a callback of its own, so ending it takes out exactly that one.
  template <class... E, class F>
  Subscription Listen(int pId, F&& pCallback) {
    Delegate<void, E...> callback(std::forward<F>(pCallback));
    Add(pId, callback);
    return Subscription(mSelf, [pId, callback](EventCenter& bus) { bus.Remove(pId, callback); });
  }
  const Slot* Find(int pId, const char* missingText) const;
  static void WarnAddType();
  static void WarnRemoveType();
  static void ErrorArguments(int pId);

  std::unordered_map<int, Slot> mEventPool;
  std::shared_ptr<EventCenter* const> mSelf = std::make_shared<EventCenter* const>(this);
  static std::map<GameElement, std::unique_ptr<EventCenter>> sEvent;
};

}  // namespace LM
