/*
 * Creates each GameElement's bus on first use, ends subscriptions, and holds the untemplated
 * lookup and logging that the header's templates share.
 */
#include "events/EventCenter.h"

#include "engine/core/Log.h"

namespace LM {

std::map<GameElement, std::unique_ptr<EventCenter>> EventCenter::sEvent;

EventCenter& EventCenter::Get(GameElement pElement) {
  auto& bus = sEvent[pElement];
  if (!bus) bus = std::make_unique<EventCenter>();
  return *bus;
}

void EventCenter::ClearData() {
  for (auto& [element, bus] : sEvent) bus->Clear();
  sEvent.clear();
}

void Subscription::Reset() {
  // Both members are emptied before the call, so a repeated Reset, or the destructor after it,
  // finds nothing left to end.
  auto end = std::exchange(end_, nullptr);
  auto bus = bus_.lock();
  bus_.reset();
  if (end && bus) end(**bus);
}

const EventCenter::Slot* EventCenter::Find(int pId, const char* missingText) const {
  auto it = mEventPool.find(pId);
  // Remove leaves an emptied slot in the pool, so such an id is still found and gives no warning.
  if (it == mEventPool.end()) {
    engine::Log::Warn("{}{}", missingText, pId);
    return nullptr;
  }
  return &it->second;
}

void EventCenter::WarnAddType() { engine::Log::Warn("Add event error! The type is not same"); }
void EventCenter::WarnRemoveType() { engine::Log::Warn("Remove event error! The type is not same"); }
void EventCenter::ErrorArguments(int pId) {
  engine::Log::Error("Dispatch Error! The arguments of event Id= {} do not match its listeners", pId);
}

}  // namespace LM
