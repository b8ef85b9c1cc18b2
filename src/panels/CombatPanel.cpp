/*
 * Tracks destroyed cubes against a list of milestones and pays cash for each one collected. The
 * lifetime count of collected milestones is also the index of the current one, while a separate
 * count limits collections per day. Refresh turns these counts into the bar, texts and button
 * state, and OnClickCollect checks the same limits again before paying. Collecting advances both
 * counts and clears the cubes, then redraws and dispatches gChangeCombatBtnState.
 */
#include "panels/CombatPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/GameConfig.h"
#include "data/EventRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "locale/LocalManager.h"
#include "panels/BalancePanel.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/QString.h"

void CombatPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(coin_text, "bg/Text").Bind(pross_text, "bg/Image/Image/Text2").Bind(pross_text_bg, "bg/Image/Text1");
  ui.Bind(pross, "bg/Image/Image").Bind(times_text, "bg/Button/Text1").Bind(reward_tips, "bg/Text1");
  ui.Bind(button, "bg/Button", [this] { OnClickCollect(); }).Bind(buttonImage, "bg/Button");
  ui.Button("bg/back", [this] { OnClickBack(); });
}

void CombatPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  Refresh();
}

// The look when no milestone can be collected, with the list finished or the day's allowance used:
// placeholders, an empty bar and no button.
void CombatPanel::ShowClosed() {
  if (coin_text) coin_text->text = "?";
  if (reward_tips) reward_tips->SetActive(true);
  if (button) button->gameObject().SetActive(false);
  // The backslashes keep the question marks and slash from forming a trigraph, which older C++
  // standards read as a backslash.
  if (pross_text_bg) pross_text_bg->text = "?\?/?\?";
  if (pross_text) pross_text->text = "";
  if (pross) pross->SetSizeDelta({0.0f, kBarHeight});
}

void CombatPanel::Refresh() {
  if (!PlayerManager::HasInstance()) return;
  const GameData& d = Data();
  const GameConfig& config = GameConfig::Values();
  const int milestones = static_cast<int>(config.combat_list.size());
  const int total = std::max(d.GetCombatTotalTimes(), 0);
  const int today = d.GetCombatTimes();
  // This test must come before the list is indexed by total, which equals the list size once every
  // milestone is collected.
  if (total >= milestones || today >= config.get_combat_times) {
    ShowClosed();
  } else {
    const Combat& m = config.combat_list[static_cast<size_t>(total)];
    const int destroyed = d.GetDieCubes();
    const bool reached = destroyed >= m.number;
    if (reward_tips) reward_tips->SetActive(false);
    if (button) {
      button->gameObject().SetActive(true);
      button->interactable = reached;
    }
    LocalManager::Instance().LocalSprite(buttonImage.get(), reached ? "btn_pop_ad_ok" : "btn_blue", false, "UI/Sprite/");
    // A reached milestone shows its own number on both sides, so 130 cubes towards 100 read
    // 100/100.
    const std::string progress = reached ? fmt::format("{}/{}", m.number, m.number) : fmt::format("{}/{}", destroyed, m.number);
    if (pross_text) pross_text->text = progress;
    if (pross_text_bg) pross_text_bg->text = progress;
    // A milestone of zero or less counts as full, which avoids dividing by zero.
    const float fraction = m.number > 0 ? std::clamp(static_cast<float>(destroyed) / static_cast<float>(m.number), 0.0f, 1.0f) : 1.0f;
    // The bar is drawn by resizing it: 25 cubes of 100 give 0.25 of 592, a width of 148.
    if (pross) pross->SetSizeDelta({kBarWidth * (reached ? 1.0f : fraction), kBarHeight});
    if (coin_text) coin_text->text = fmt::format("{}", m.reward);
  }
  if (times_text) {
    // Whichever runs out first decides. With 3 allowed a day, 1 used today and 5 of 6 milestones
    // done, min(2, 1) leaves 1.
    const int left = std::max(std::min(config.get_combat_times - today, milestones - total), 0);
    times_text->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_ads_times), left);
  }
}

void CombatPanel::OnClickCollect() {
  if (!PlayerManager::HasInstance()) return;
  GameData& d = Data();
  const GameConfig& config = GameConfig::Values();
  const int total = d.GetCombatTotalTimes();
  // Only a reached milestone of today's allowance pays, however the tap arrives.
  if (total < 0 || total >= static_cast<int>(config.combat_list.size()) || d.GetCombatTimes() >= config.get_combat_times) return;
  const Combat m = config.combat_list[static_cast<size_t>(total)];
  if (d.GetDieCubes() < m.number) return;
  // The callback holds its own copy of the amount, as the count that selects the milestone moves
  // on before the coin lands.
  const float reward = m.reward;
  // Paid when the first coin lands, even if the panel has been closed by then.
  BalancePanel::CoinFlyIn([reward] { Data().AddCoins(reward, true, false, false); }, 5, 12);
  d.AddCombatTimes(1, false);
  d.AddCombatTotalTimes(1, false);
  // Surplus cubes are not carried over: after collecting at 130 of 100, the next milestone starts
  // from 0.
  d.SetDieCubes(0, false);
  Refresh();
  // Sent after the counts have changed, so a listener that reads them sees the new state.
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gChangeCombatBtnState);
  EventRecord::GetBrickReward();
}

void CombatPanel::OnClickBack() {
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gChangeCombatBtnState);
  HideSelf(*this);
}

void CombatPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<CombatPanel>("CombatPanel").Inherit<UIPanelBase>();
}
