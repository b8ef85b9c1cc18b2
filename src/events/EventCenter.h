#pragma once
// The in-process event bus: one bus per GameElement (the game uses Default). Each id holds an ordered
// list of callbacks of one callback type; a listener of another type is refused when it is added, and a
// dispatch whose arguments do not fit is refused with an error, so a mismatch never calls anything.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "events/ActionDo.h"

namespace LM {

enum class GameElement { None = 0, Default = 1, Module = 2, SafeScene = 3, FightScene = 4, Audio = 5, Video = 6,
                         Hero = 7, Monster = 8, Npc = 9 };

class EventCenter {
 public:
  static EventCenter& Get(GameElement pElement = GameElement::Default);
  static void ClearData();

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

  void Delete(int pId) { mEventPool.erase(pId); }
  void Clear() { mEventPool.clear(); }
  bool Has(int pId) const { return mEventPool.count(pId) > 0; }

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
  const Slot* Find(int pId, const char* missingText) const;
  static void WarnAddType();
  static void WarnRemoveType();
  static void ErrorArguments(int pId);

  std::unordered_map<int, Slot> mEventPool;
  static std::map<GameElement, std::unique_ptr<EventCenter>> sEvent;
};

}  // namespace LM
