/*
 * Draws one row per gem id from 10 to 20 with its progress toward the next exchange, and trades a
 * full row for cash. Refresh rebuilds the rows from the saved counts and GemsConfig's rules, so it
 * keeps no totals of its own; it runs whenever the panel is enabled and again after an exchange. A
 * tap on a row checks the merge level, then the gems, pays, and hands the sum to the reward panel,
 * which only shows it and closes on a tap or after 1.5 seconds.
 */
#include "panels/GemsPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "events/UClickListener.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"
#include "util/QString.h"

namespace {
std::string Cash(float amount) { return fmt::format("${}", amount); }

std::string LevelRequired(int have, int need) {
  return QString::Format(LocalManager::Instance().LocalText(LanguageID::string_gems_level_required), have, need);
}
}  // namespace

void GemsPanel::Awake() {
  ChildBinder ui(*this);
  ui.Button("bg/btn_close", [this] { HideSelf(*this); });
  ui.Button("bg/top_bg/btnRedeem", [this] { OnClickRedeem(); });
  ui.Bind(gemsCount, "bg/top_bg/gemsCount");
  for (int i = 0; i < kItems; ++i) {
    const int id = GemsConfig::kFirstId + i;
    // Rows are named by list index, so row "0" is gem id 10 and row "10" is id 20.
    const std::string row = "bg/list/viewport/content/" + std::to_string(i);
    Item& item = items[static_cast<size_t>(i)];
    // The id is captured by value, so each button keeps the id of its own row after the loop has
    // moved on.
    ui.Button(row, [this, id] { OnClickItem(id); });
    ui.Bind(item.process, row + "/process").Bind(item.bar, row + "/bar").Bind(item.doBg, row + "/do");
    ui.Bind(item.doAnimator, row + "/do").Bind(item.amount, row + "/do/amount").Bind(item.desc, row + "/desc");
    ui.Bind(item.name, row + "/name/Text").Bind(item.limit, row + "/limit");
  }
}

void GemsPanel::Refresh() {
  const LocalManager& local = LocalManager::Instance();
  if (gemsCount) {
    gemsCount->text = QString::Format(local.LocalText(LanguageID::string_current_gems), GameData::GetGemsGeted(), GameData::GemsMax());
  }
  const int mergeLevel = Data().GetMergeLevel();
  for (int i = 0; i < kItems; ++i) {
    const int id = GemsConfig::kFirstId + i;
    Item& item = items[static_cast<size_t>(i)];
    const int held = GameData::GetGemsCountByID(id);
    const int needed = GemsConfig::GetTotalByID(id);
    const float reward = GemsConfig::GetRewardByID(id);
    if (item.process) item.process->text = fmt::format("{}/{}", held, needed);
    // The price is at least 200, so the division never meets zero. Holding 50 of 200 fills a
    // quarter; 300 of 200 gives 1.5 and is cut to a full bar.
    if (item.bar) item.bar->fillAmount = std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f);
    if (item.amount) item.amount->text = Cash(reward);
    if (item.desc) item.desc->text = QString::Format(local.LocalText(LanguageID::string_gems_claim), Cash(reward));
    // The colour's name stays in code: the row shows its picture beside the count.
    if (item.name) item.name->text = std::to_string(needed);
    if (item.limit) item.limit->text = LevelRequired(mergeLevel, GemsConfig::GetLimitByID(id));
    const bool claimable = GemsConfig::IsClaimable(id);
    if (item.doBg) item.doBg->sprite = claimable ? yellowBg : normalBg;
    if (item.bar) item.bar->sprite = claimable ? yellowBar : normalBar;
    if (item.doAnimator) {
      item.doAnimator->SetEnabled(claimable);
      // A pulse stopped midway would leave the button swollen.
      if (!claimable) item.doAnimator->transform().SetLocalScale(glm::vec3(1.0f));
    }
  }
}

void GemsPanel::OnClickItem(int id) {
  if (!GemsConfig::IsGemId(id)) return;
  GameData& data = Data();
  const int held = GameData::GetGemsCountByID(id);
  // Price and level limit both depend on the exchanges made so far, so they are read before the
  // count goes up.
  const int needed = GemsConfig::GetTotalByID(id);
  const int required = GemsConfig::GetLimitByID(id);
  const int mergeLevel = data.GetMergeLevel();
  // The level is tested first: a player short of both level and gems is told about the level.
  if (mergeLevel < required) {
    GameTools::ShowMessage(LevelRequired(mergeLevel, required), 1.2f);
    return;
  }
  if (held < needed) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_outof_gems), 1.2f);
    return;
  }
  const float reward = GemsConfig::GetRewardByID(id);
  data.AddCoins(reward, true, false, false);
  Platform::EventTrigger(fmt::format("Gem_{}_redeem", id));
  // Takes the price read above. Asking GetTotalByID again after the count rises would give the
  // doubled price, 400 instead of 200 on a first exchange.
  data.AddGesmByID(id, -needed, false);
  // For id 10, the first exchange moves the next price from 200 to 400 and the level limit from 10
  // to 20.
  GemsConfig::AddGetTimesByID(id);
  ShowPanel("GemsRewardPanel", PanelArgs::Of(reward));
  // Must follow the new count, or the row would keep showing the old price and limit.
  Refresh();
}

void GemsPanel::OnClickRedeem() {
  if (GameData::GetGemsGeted() < GameData::GemsMax()) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_outof_gems), 1.2f);
  }
}

void GemsPanel::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GemsPanel>("GemsPanel")
      .Inherit<UIPanelBase>()
      .Field("normalBg", &GemsPanel::normalBg)
      .Field("yellowBg", &GemsPanel::yellowBg)
      .Field("normalBar", &GemsPanel::normalBar)
      .Field("yellowBar", &GemsPanel::yellowBar);
}

// ---- the cash won ----

void GemsRewardPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(amount, "bg/coins/amount");
  UClickListener::Get(gameObject()).clickCallback = [this](engine::GameObject*, int) { Close(); };
}

void GemsRewardPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // The cash was paid by the exchange; this panel only announces it.
  const float won = args.GetOr<float>(0, 0.0f);
  // The cast drops any fraction; the reward table holds whole amounts, so nothing is lost here.
  if (amount) amount->text = fmt::format("${}", static_cast<int>(won));
}

// Started on enabling rather than in Awake, so that each showing gets its own countdown.
void GemsRewardPanel::OnEnable() { StartCoroutine(CloseLater()); }

engine::Routine GemsRewardPanel::CloseLater() {
  co_await engine::WaitRealtime(kShowSeconds);
  Close();
}

void GemsRewardPanel::Close() {
  // The tap and the timer both end here; whichever comes after the panel has gone inactive does
  // nothing.
  if (gameObject().activeInHierarchy()) HideSelf(*this);
}

void GemsRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GemsRewardPanel>("GemsRewardPanel").Inherit<UIPanelBase>();
}
