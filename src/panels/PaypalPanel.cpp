#include "panels/PaypalPanel.h"

#include <string>

#include "app/Managers.h"
#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {
engine::Button* ButtonAt(engine::Transform& root, std::string_view path) {
  engine::Transform* t = root.Find(path);
  return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void PaypalPanel::Awake() {
  if (engine::Button* back = ButtonAt(transform(), "bg/back")) back->onClick.AddListener([this] { OnClickBack(); });
  for (int k = 1; k <= 3; ++k) {
    if (engine::Button* card = ButtonAt(transform(), "bg/paypal" + std::to_string(k))) {
      card->onClick.AddListener([this] { OnClickItem(); });
    }
  }
}

void PaypalPanel::RefreshCards() {
  if (!PlayerManager::HasInstance()) return;
  const GameData& data = PlayerManager::Instance().mPlayerData;
  for (int k = 1; k <= 3; ++k) {
    engine::Transform* t = transform().Find("bg/paypal" + std::to_string(k) + "/process");
    engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    if (text) text->text = std::to_string(data.GetPaypalCardByIndex(k)) + "/" + std::to_string(kPieces);
  }
}

void PaypalPanel::OnClickItem() {
  GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_outof_sp), 1.2f);
}

void PaypalPanel::OnClickBack() { HideSelf(*this); }

void PaypalPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<PaypalPanel>("PaypalPanel").Inherit("UIPanelBase");
}
