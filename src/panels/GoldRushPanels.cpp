/*
 * Runs the gold rush's overlay and pays out its tally. ShowUI resets the run and hooks the
 * controller's callbacks; the first tap sends the title off, and when it is gone the controller
 * and the clock start together. Rewards reported by the controller add to the tally, and either
 * the clock or a reported failure leads to Finish, which breaks the bricks and opens the reward
 * panel after a short delay. Nothing reaches the player's balance until the button on that second
 * panel is tapped.
 */
#include "panels/GoldRushPanels.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/GoldRushBrickAttr.h"
#include "battle/GoldenRushController.h"
#include "battle/TextShowAni.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/UClickListener.h"
#include "panels/BalancePanel.h"
#include "panels/RewardRows.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace {
constexpr float kTitleRestY = 148.0f;
constexpr float kTitleGoneY = 1200.0f;
constexpr float kRewardDelay = 0.5f;
}  // namespace

// ---- the run's overlay ----

void GoldRushPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(title, "title").Bind(desc, "desc").Bind(timeLabel, "process").Bind(bar, "bar");
  ui.Bind(coinLabel, "BgCoin/Text").Bind(chipsLabel, "BgChip/Text").Bind(textParent, "TextParent");
  UClickListener::Get(gameObject()).clickCallback = [this](engine::GameObject*, int) { TitleHide(); };
}

void GoldRushPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  if (GoldenRushController* rush = GoldenRushController::Instance()) {
    rush->onReward = [this](bool isCoin, float amount) { AddReward(isCoin, amount); };
    rush->onFaild = [this] { FaildTrigger(); };
  }
  // A clock left from an earlier run would take its own tenths off the same gameTime and end the
  // new run early.
  StopAllCoroutines();
  chips = 0;
  coins = 0.0f;
  playing = false;
  finished_ = false;
  gameTime = kRunSeconds;
  ShowLabels();
  ShowClock();
  if (desc) desc->gameObject().SetActive(true);
  if (title) {
    // An unfinished flight would carry the title away again after it is put back.
    engine::Tweens::Kill(*title);
    title->SetLocalPosition({0.0f, kTitleRestY, 0.0f});
  }
  if (GameObjectCenter* c = GameObjectCenter::Instance(); c && c->goldRushBrickParent) {
    GameTools::RemoveAllChildren(&c->goldRushBrickParent->gameObject());
  }
}

void GoldRushPanel::ShowLabels() {
  if (coinLabel) coinLabel->text = fmt::format("{:.2f}", coins);
  if (chipsLabel) chipsLabel->text = GameTools::StringFormatShort(chips, 2);
}

void GoldRushPanel::ShowClock() {
  // Rounds up, so 9.9 still reads "10s". The small subtraction absorbs float drift: 9.00003 would
  // otherwise show as 10, but becomes 8.99993 and shows 9. At zero the result is 0.
  if (timeLabel) timeLabel->text = fmt::format("{}s", static_cast<int>(std::ceil(std::max(gameTime, 0.0f) - 1e-4f)));
  if (bar) bar->fillAmount = std::clamp(gameTime / kRunSeconds, 0.0f, 1.0f);
}

void GoldRushPanel::TitleHide() {
  // Once the run is over, taps neither add firing credit nor restart it.
  if (finished_) return;
  GoldenRushController* rush = GoldenRushController::Instance();
  if (playing) {
    // Credit only once the run is on: taps while the title flies off only start it.
    if (rush && rush->IsPlaying()) rush->shootStateTime += GoldenRushController::kTapCredit;
    return;
  }
  // Set before the title flies, so a second tap during the 0.4 seconds takes the branch above
  // instead of starting a second flight and a second clock.
  playing = true;
  if (desc) desc->gameObject().SetActive(false);
  // Shared by both paths: without a title the run starts at once, otherwise when the flight ends.
  auto begin = [this] {
    if (GoldenRushController* r = GoldenRushController::Instance()) r->StartGame();
    StartCoroutine(Clock());
  };
  if (!title) {
    begin();
    return;
  }
  engine::Tweens::LocalMoveY(*title, kTitleGoneY, 0.4f).SetEase(engine::Ease::InBack).OnComplete(begin);
}

engine::Routine GoldRushPanel::Clock() {
  while (true) {
    // Drawn before the test, so the label reaches "0s" and the bar empties before the run ends.
    ShowClock();
    if (gameTime <= 0.0f) {
      Finish();
      co_return;
    }
    co_await engine::Wait(0.1f);
    // Each pass takes off a fixed tenth, not the time that really went by, so a run lasts a
    // hundred passes.
    gameTime -= 0.1f;
    if (gameTime < 1e-4f) gameTime = 0.0f;  // ten tenths make exactly ten seconds
  }
}

// Reached from the clock and from a failure. The flag lets only the first of them through, so one
// run opens one reward panel.
void GoldRushPanel::Finish() {
  if (finished_) return;
  // Set before the bricks are broken, so that a failure reported as a result of it stops at the
  // check above.
  finished_ = true;
  engine::Log::Info("Gold rush over with {:.1f} s left: ${:.2f} and {} chips", gameTime, coins, chips);
  if (GoldenRushController* rush = GoldenRushController::Instance()) rush->BreakAllBricks();
  engine::Ref<GoldRushPanel> self(this);
  // This is a tween call and not a coroutine, so the StopAllCoroutines of a late failure does not
  // cancel the reward.
  engine::Tweens::DelayedCall(
      kRewardDelay,
      [self] {
        if (!self) return;
        self->StopAllCoroutines();
        // The tally is read here, after the delay, so rewards that arrive while the last bricks
        // break are still paid.
        ShowPanel("GoldRushRewardPanel", PanelArgs::Of(self->chips, self->coins));
      },
      true);
}

// Does not look at finished_, so rewards arriving after the end of the run still count.
void GoldRushPanel::AddReward(bool isCoin, float amount) {
  if (isCoin) {
    coins += amount;
    ShowLabels();
    ShowText(static_cast<int>(PoolId::Effect_Coin_Text));
  } else {
    // Chips are whole: an amount of 100.9 adds 100.
    chips += static_cast<long>(amount);
    ShowLabels();
    ShowText(static_cast<int>(PoolId::Effect_Chip_Text));
  }
}

void GoldRushPanel::ShowText(int id) {
  GameFactory* factory = Factory();
  engine::GameObject* item = factory ? factory->Get(id, true) : nullptr;
  // The tally was updated before this call, so a missing effect or parent costs only the floating
  // text.
  if (!item || !textParent) return;
  item->transform().SetParent(textParent.get(), false);
  // Random offsets keep texts that appear close together from covering one another.
  item->transform().SetLocalPosition({static_cast<float>(engine::Random::RangeInt(-300, 300)),
                                      static_cast<float>(engine::Random::RangeInt(-100, 300)), 0.0f});
  item->transform().SetLocalScale(glm::vec3(1.0f));
  if (auto* ani = item->GetComponent<TextShowAni>()) {
    const bool cash = id == static_cast<int>(PoolId::Effect_Coin_Text);
    ani->Init(cash ? 1 : 2);
    ani->SetAmount(cash ? "+$0.01" : "+100", "");
  }
}

void GoldRushPanel::FaildTrigger() {
  // The clock must stop first, or it would go on counting down behind the finished run.
  StopAllCoroutines();
  Finish();
}

void GoldRushPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GoldRushPanel>("GoldRushPanel").Inherit<UIPanelBase>();
}

// ---- the reward ----

void GoldRushRewardPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(chips, "bg/layout/chips").Bind(coins, "bg/layout/coins");
  ui.Button("bg/btn_get", [this] { OnClickGet(); });
}

void GoldRushRewardPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // A missing argument reads as zero, which leaves its row hidden and pays nothing for it.
  mGetChip = args.GetOr<engine::BigInteger>(0, engine::BigInteger());
  mGetCoin = args.GetOr<float>(1, 0.0f);
  paid_ = false;
  // Both rows start hidden, so one shown for an earlier tally does not stay when this tally lacks
  // that prize.
  if (chips) chips->SetActive(false);
  if (coins) coins->SetActive(false);
  if (mGetChip > 0 && chips) {
    chips->SetActive(true);
    if (engine::Text* t = reward_text::AmountOf(chips.get())) t->text = GameTools::StringFormatShort(mGetChip, 2);
  }
  if (mGetCoin > 0.0f && coins) {
    coins->SetActive(true);
    if (engine::Text* t = reward_text::AmountOf(coins.get())) t->text = fmt::format("${:.2f}", mGetCoin);
  }
  // Side by side when both are paid, centred when one is.
  const bool both = chips && coins && chips->activeSelf() && coins->activeSelf();
  for (engine::GameObject* row : {chips.get(), coins.get()}) {
    auto* r = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    if (!r) continue;
    // With both prizes, chips sit at x -90 and cash at 90; a single one sits at 0. The height set
    // in the scene is kept.
    const float x = both ? (row == chips.get() ? -90.0f : 90.0f) : 0.0f;
    r->SetAnchoredPosition(glm::vec2(x, r->anchoredPosition().y));
  }
}

void GoldRushRewardPanel::OnClickGet() {
  // The panel takes a moment to leave: a second tap meanwhile pays nothing.
  if (paid_) return;
  paid_ = true;
  HideSelf(*this);
  if (GoldenRushController* rush = GoldenRushController::Instance()) rush->GameEnd();
  GameData& d = Data();
  if (mGetChip > 0) {
    d.AddChips(mGetChip, true, false, false);
    // The chips are already credited; without a balance panel only the flying animation is
    // skipped.
    if (BalancePanel* balance = GetPanel<BalancePanel>()) balance->ShowGetChipAnimation(nullptr, 5, 12);
  }
  if (mGetCoin > 0.0f) {
    d.AddCoins(mGetCoin, true, false, false);
    if (BalancePanel* balance = GetPanel<BalancePanel>()) balance->ShowGetCoinAnimation(nullptr, 5, 12);
  }
}

void GoldRushRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GoldRushRewardPanel>("GoldRushRewardPanel").Inherit<UIPanelBase>();
}
