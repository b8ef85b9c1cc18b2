/*
 * Celebrates a newly reached merge level, pays its reward and hands its elite to the battle.
 * Showing the panel queues the level, starts the slide of the two old tanks, then fills the reward
 * row and the preview of a later level from the level config. Both rows go through one slot
 * filler, which moves player data only when told to pay. What was paid is flagged in flights, and
 * closing the panel plays them; hiding it by whatever route empties the elite queue into the
 * bricks.
 */
#include "panels/MergeLevelUpPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BrickController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/BigInteger.h"
#include "engine/ui/Graphic.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "panels/RewardRows.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"
#include "util/QString.h"

namespace {
constexpr float kSlideSeconds = 0.6f;

// The sprite path is the folder plus the bare level, so level 7 gives "Things/Tank/Sprites/7".
std::string TankSprite(int level) { return "Things/Tank/Sprites/" + std::to_string(level); }

void Show(engine::GameObject* slot, const std::string& amount) {
  if (!slot) return;
  slot->SetActive(true);
  if (engine::Text* text = reward_text::AmountOf(slot)) text->text = amount;
}

void Hide(engine::GameObject* slot) {
  if (slot) slot->SetActive(false);
}
}  // namespace

void MergeLevelUpPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(icon, "bg/ani/tank").Bind(icon_ani_1, "bg/ani/Image1").Bind(icon_ani_2, "bg/ani/Image2");
  ui.Bind(particle, "bg/ani/Firework");
  ui.Bind(chips, "bg/layout/chips").Bind(coins, "bg/layout/coins").Bind(keys, "bg/layout/keys");
  ui.Bind(nextReward, "bg/next").Bind(nextDesc, "bg/next/desc");
  ui.Bind(nextCoins, "bg/next/layout/next_coin").Bind(nextkeys, "bg/next/layout/next_keys");
  ui.Bind(nextchips, "bg/next/layout/next_chip");
  ui.Button("bg/btn", [this] { OnClickClose(); });
  // The slide changes these positions, so the layout's own are kept here and put back before each
  // showing.
  if (icon_ani_1) init1 = icon_ani_1->transform().localPosition();
  if (icon_ani_2) init2 = icon_ani_2->transform().localPosition();
  if (particle) particle->SetActive(false);
}

void MergeLevelUpPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  const int mergeLevel = Data().GetMergeLevel();
  // A level queues once between two closings; without the search, showing it twice would release
  // two elites.
  if (std::find(pendingElites.begin(), pendingElites.end(), mergeLevel) == pendingElites.end()) {
    pendingElites.push_back(mergeLevel);
  }
  PlayMerge(mergeLevel);
  PayReward(mergeLevel);
}

// Reaching level 8 slides two level 7 tanks together. The icon stays hidden until the slide ends,
// which gives PayReward time to set its new sprite unseen.
void MergeLevelUpPanel::PlayMerge(int mergeLevel) {
  const std::string merged = TankSprite(mergeLevel - 1);
  if (particle) particle->SetActive(false);
  if (icon) icon->gameObject().SetActive(false);
  engine::Image* images[] = {icon_ani_1.get(), icon_ani_2.get()};
  const glm::vec3 starts[] = {init1, init2};
  // A showing can begin while the last slide still runs; its callback would reveal the icon too
  // early.
  slide_.Kill();
  slide_ = engine::Tweens::CreateSequence();
  for (int i = 0; i < 2; ++i) {
    if (!images[i]) continue;
    LocalManager::SetSpriteByPath(images[i], merged, true);
    images[i]->gameObject().SetActive(true);
    images[i]->transform().SetLocalPosition(starts[i]);
    // Both moves are inserted at time zero, so they run side by side; appending them would play
    // one after the other.
    slide_.Insert(0.0f, engine::Tweens::LocalMoveX(images[i]->transform(), 0.0f, kSlideSeconds));
  }
  // With neither image bound there is no move to wait for, so an empty interval keeps the reveal
  // at 0.6 seconds.
  if (!images[0] && !images[1]) slide_.AppendInterval(kSlideSeconds);
  slide_.AppendCallback([this] {
        if (particle) particle->SetActive(true);
        if (icon_ani_1) icon_ani_1->gameObject().SetActive(false);
        if (icon_ani_2) icon_ani_2->gameObject().SetActive(false);
        if (icon) icon->gameObject().SetActive(true);
      })
      .SetUpdate(true)
      .SetTarget(*this);
}

void MergeLevelUpPanel::PayReward(int mergeLevel) {
  const MergeOutputModel* model = LevelConfig::Instance().GetMergeOutputModel(mergeLevel);
  if (!model) return;
  if (icon) LocalManager::SetSpriteByPath(icon.get(), TankSprite(mergeLevel), false);
  // Levels only count upwards: with paidLevel at 7, showing 7 or 6 again fills the slots without
  // paying, while 8 pays and raises the mark.
  const bool pay = mergeLevel > paidLevel;
  if (pay) {
    paidLevel = mergeLevel;
    // Flags are cleared only for a new payment, so a repeated showing keeps those of the payment
    // already made.
    flights = {};
  } else {
    engine::Log::Warn("Merge level {} was celebrated again; its reward is paid only once", mergeLevel);
  }
  FillSlots(model->output, chips.get(), coins.get(), keys.get(), pay);
  ShowPreview(mergeLevel);
}

void MergeLevelUpPanel::ShowPreview(int mergeLevel) {
  // The level found need not be the one straight after mergeLevel, so the text uses the returned
  // number. No model or a negative level means nothing is left to preview, and the whole block is
  // hidden.
  const auto [level, model] = LevelConfig::Instance().GetNextMergeOutputCoinsModel(mergeLevel);
  if (!model || level < 0) {
    Hide(nextReward.get());
    return;
  }
  if (nextDesc) {
    if (engine::Text* text = nextDesc->GetComponent<engine::Text>()) {
      text->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_bonus), level);
    }
  }
  if (nextReward) nextReward->SetActive(true);
  FillSlots(model->output, nextchips.get(), nextCoins.get(), nextkeys.get(), false);
}

void MergeLevelUpPanel::FillSlots(const std::vector<LevelRewardModel>& list, engine::GameObject* chipSlot,
                                  engine::GameObject* coinSlot, engine::GameObject* keySlot, bool pay) {
  // The panel is reused, so a slot filled by an earlier showing would stay visible if the new list
  // lacks its type.
  Hide(chipSlot);
  Hide(coinSlot);
  Hide(keySlot);
  GameData& data = Data();
  for (const LevelRewardModel& entry : list) {
    // The negated test skips zero and negative amounts, and would skip a NaN as well.
    if (!(entry.amount > 0)) continue;
    switch (entry.type) {
      case 0: {
        // Converted once, so the text and the payment start from the same value.
        const engine::BigInteger value = reward_text::Chips(entry.amount);
        Show(chipSlot, GameTools::StringFormatShort(value, 0));
        if (pay) {
          data.AddChips(value, true, false, false);
          flights.chips = true;
        }
        break;
      }
      case 1:
        Show(coinSlot, reward_text::Cash(entry.amount));
        if (pay) {
          data.AddCoins(entry.amount, true, false, false);
          flights.coins = true;
        }
        break;
      case 2:
        // The slot rounds the amount; the payment keeps only whole keys.
        Show(keySlot, reward_text::Count(entry.amount));
        if (pay) {
          data.AddKey(static_cast<int>(entry.amount), false);
          flights.keys = true;
        }
        break;
      default:
        break;
    }
  }
  // The shown slots side by side in the middle, however many the row has.
  RewardRows row;
  row.chips = engine::Ref<engine::GameObject>(chipSlot);
  row.coins = engine::Ref<engine::GameObject>(coinSlot);
  row.keys = engine::Ref<engine::GameObject>(keySlot);
  row.Arrange();
}

void MergeLevelUpPanel::OnClickClose() {
  HideSelf(*this);
  flights.Play();
}

void MergeLevelUpPanel::HideUI() {
  // However the panel goes, the elites it announced follow it into the battle.
  std::vector<int> elites;
  // Swapping empties the member before any elite is pushed, so a second HideUI finds nothing to
  // release again.
  elites.swap(pendingElites);
  if (BrickController* bricks = BrickController::Instance()) {
    for (int level : elites) bricks->PushEliteOfMergeLevel(level);
  }
  UIPanelBase::HideUI();
}

// Stops the reveal callback, which uses this panel, from firing once the panel is disabled.
void MergeLevelUpPanel::OnDisable() { slide_.Kill(); }

void MergeLevelUpPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<MergeLevelUpPanel>("MergeLevelUpPanel").Inherit<UIPanelBase>();
}
