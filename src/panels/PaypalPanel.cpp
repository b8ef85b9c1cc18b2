/*
 * Shows the pieces collected for three cards, reading the counts from the player data each time
 * the panel is enabled. Tapping any card only shows a message.
 */
#include "panels/PaypalPanel.h"

#include <string>

#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

void PaypalPanel::Awake() {
  ChildBinder ui(*this);
  ui.Button("bg/back", [this] { OnClickBack(); });
  // Cards count from 1 in the layout paths and the player data but from 0 in the array, so
  // "bg/paypal1" fills cardProgress[0].
  for (int k = 1; k <= 3; ++k) {
    const std::string card = "bg/paypal" + std::to_string(k);
    ui.Button(card, [this] { OnClickItem(); });
    ui.Bind(cardProgress[static_cast<size_t>(k - 1)], card + "/process");
  }
}

void PaypalPanel::RefreshCards() {
  // Enabling the panel before the player data exists leaves the texts as they were.
  if (!PlayerManager::HasInstance()) return;
  const GameData& data = PlayerManager::Instance().mPlayerData;
  for (int k = 1; k <= 3; ++k) {
    if (engine::Text* text = cardProgress[static_cast<size_t>(k - 1)].get()) text->text = std::to_string(data.GetPaypalCardByIndex(k)) + "/" + std::to_string(kPieces);
  }
}

void PaypalPanel::OnClickItem() {
  GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_outof_sp), 1.2f);
}

void PaypalPanel::OnClickBack() { HideSelf(*this); }

void PaypalPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<PaypalPanel>("PaypalPanel").Inherit<UIPanelBase>();
}
