#include "panels/BalancePanel.h"

#include "engine/core/TypeRegistry.h"

void BalancePanel::CoinFlyIn(Finish finish, int min, int max) {
  if (BalancePanel* panel = Instance()) {
    panel->ShowGetCoinAnimation(std::move(finish), min, max);
  } else if (finish) {
    finish();
  }
}

void BalancePanel::ChipFlyIn(Finish finish, int min, int max) {
  if (BalancePanel* panel = Instance()) {
    panel->ShowGetChipAnimation(std::move(finish), min, max);
  } else if (finish) {
    finish();
  }
}

void BalancePanel::ShowGetCoinAnimation(Finish finish, int, int) {
  if (finish) finish();
}

void BalancePanel::ShowGetChipAnimation(Finish finish, int, int) {
  if (finish) finish();
}

void BalancePanel::RegisterType() { engine::TypeRegistry::Global().Register<BalancePanel>("BalancePanel").Inherit("UIPanelBase"); }
