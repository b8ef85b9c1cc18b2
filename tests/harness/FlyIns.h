#pragma once
// Rewards in the air: the items of one kind ("Coin_Ani", "Chip_Ani", "key_Ani", "Gems_Ani") flying to
// the currency bar right now.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "panels/BalancePanel.h"

namespace harness {

inline int Flying(const char* item) {
  BalancePanel* bar = BalancePanel::Instance();
  int n = 0;
  if (!bar) return n;
  for (engine::Transform* child : bar->transform().children()) {
    if (child->gameObject().name == item && child->gameObject().activeSelf()) ++n;
  }
  return n;
}

}  // namespace harness
