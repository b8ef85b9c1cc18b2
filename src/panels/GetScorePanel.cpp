/*
 * Offers points in return for a rewarded video. Showing the panel fixes the offer at the price of
 * the store entry for the highest buy level, and the video's callback credits that sum, counts the
 * view and hides the panel.
 */
#include "panels/GetScorePanel.h"

#include "board/StoreManager.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "play/Managers.h"
#include "services/ADManager.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"
#include "util/QString.h"

void GetScorePanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(text, "bg/score/Text").Bind(times, "bg/text");
  ui.Button("bg/back", [this] { HideSelf(*this); });
  ui.Button("bg/btn", [this] { OnClickWatch(); });
}

void GetScorePanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // Without a store entry for that level the offer is zero.
  const StoreModel* top = StoreManager::Instance().GetStore(Data().GetMaxBuyLevel());
  score = top ? top->GetPrice() : engine::BigInteger(0);
  if (text) text->text = GameTools::StringFormatLong(score);
  if (times) {
    // With a limit of 5 and 2 videos already counted, the label shows 3.
    const int left = GameConfig::Values().get_score_times - Data().GetAdsScoreTimes();
    times->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_ads_times), left);
  }
}

void GetScorePanel::OnClickWatch() {
  Platform::EventTrigger("Point_click_AD");
  // The amount travels with the request: only what was offered is paid.
  const engine::BigInteger offered = score;
  // The callback may run after the panel is gone. The payment uses only the captured amount and
  // the game data; the reference is needed just for hiding.
  engine::Ref<GetScorePanel> self(this);
  ADManager::PlayRewardVideo(ADType::BuyScore, [offered, self] {
    GameData& data = Data();
    data.AddScore(offered, false, false, false);
    data.AddGetAdsScoreTimes(1, false);
    if (self) HideSelf(*self);
  });
}

void GetScorePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GetScorePanel>("GetScorePanel").Inherit<UIPanelBase>();
}
