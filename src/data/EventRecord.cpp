/*
 * Keeps a running total per player action under its own save key and sends each new total as a
 * numbered event. The three guide actions stop at ten, the other two go on.
 */
#include "data/EventRecord.h"

#include <string>

#include "engine/store/SaveStore.h"
#include "net/Platform.h"

namespace {
void CountLimited(const char* key, const std::string& event) {
  // The stored count never passes 10: from 9 it becomes 10 and is sent, from 10 it would be 11 and
  // nothing is written.
  const int count = engine::SaveStore::GetInt(key, 0) + 1;
  if (count > 10) return;
  engine::SaveStore::SetInt(key, count);
  Platform::EventTrigger(event + std::to_string(count));
}
}  // namespace

void EventRecord::ClickQuikBuy() { CountLimited("ClickQuikBuyTimes", "Guide_click_buy_"); }
void EventRecord::CompleteMerge() { CountLimited("CompleteMerge", "Guide_merge_"); }
void EventRecord::CompleteDrag() { CountLimited("CompleteDrag", "Guide_drag_N"); }

void EventRecord::EliteDie() {
  const int count = engine::SaveStore::GetInt("Elite_Die", 0) + 1;
  engine::SaveStore::SetInt("Elite_Die", count);
  Platform::EventTrigger("Elite_shoot_" + std::to_string(count));
}

void EventRecord::GetBrickReward() {
  const int count = engine::SaveStore::GetInt("GetBrickReward", 0) + 1;
  engine::SaveStore::SetInt("GetBrickReward", count);
  Platform::EventTrigger("Cube_total_reward_get_" + std::to_string(count));
}
