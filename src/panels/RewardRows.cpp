/*
 * Turns a list of level rewards into visible panel rows and credits on the player's record. Pay
 * clears the rows and the noted flights, then handles each entry by its type: it fills a row, adds
 * the amount to the save data and notes which fly-in is due. Arrange then lays out whichever rows
 * ended up active. The noted flights stay in the struct until Play launches them, so crediting
 * does not depend on the animation.
 */
#include "panels/RewardRows.h"

#include <fmt/format.h>

#include <cmath>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "panels/BalancePanel.h"
#include "runtime/GameObjectCenter.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace reward_text {

// NaN, infinite, zero and negative amounts all give 0. Otherwise the fraction is cut, not rounded:
// 1500.7 logs a warning and pays 1500.
engine::BigInteger Chips(float amount) {
  if (!std::isfinite(amount) || amount <= 0.0f) return engine::BigInteger(0);
  const double whole = std::floor(static_cast<double>(amount));
  if (whole != static_cast<double>(amount)) {
    engine::Log::Warn("reward: chip amount {} is not whole; paying {:.0f}", amount, whole);
  }
  // Going through decimal text avoids a cast to a fixed-size integer, which a large float could
  // overflow; "{:.0f}" prints every digit and no exponent.
  return engine::BigInteger::Parse(fmt::format("{:.0f}", whole));
}

std::string F2(float amount) { return fmt::format("{:.2f}", amount); }
std::string Cash(float amount) { return "$" + F2(amount); }

std::string Count(float amount) {
  // Rounded as "N0" does, with thousands separators.
  std::string digits = fmt::format("{:.0f}", std::fabs(static_cast<double>(amount)));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for "1200" that
    // is at i = 1 with three left, giving "1,200". The i > 0 test keeps "300" from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return "X" + out;
}

engine::Text* AmountOf(engine::GameObject* row) {
  if (!row) return nullptr;
  engine::Transform* t = row->transform().Find("amount");
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace reward_text

namespace {
// A row without an "amount" text is still shown, just with whatever it already displays.
void ShowRow(engine::GameObject* row, const std::string& text) {
  if (!row) return;
  row->SetActive(true);
  if (engine::Text* t = reward_text::AmountOf(row)) t->text = text;
}
}  // namespace

void RewardRows::Bind(ChildBinder& panel) {
  panel.Bind(chips, "bg/layout/chips").Bind(coins, "bg/layout/coins").Bind(keys, "bg/layout/keys").Bind(gems, "bg/layout/gems");
}

void RewardRows::HideAll() {
  for (engine::GameObject* row : {chips.get(), coins.get(), keys.get(), gems.get()}) {
    if (row) row->SetActive(false);
  }
}

void RewardRows::Pay(const std::vector<LevelRewardModel>& list, bool scaledChips) {
  HideAll();
  flights = {};
  // With no player record the rows stay hidden and no flight is left over from an earlier payment.
  if (!PlayerManager::HasInstance()) return;
  GameData& data = PlayerManager::Instance().mPlayerData;
  for (const LevelRewardModel& entry : list) {
    // Written as a negated comparison so that NaN is skipped along with zero and negative amounts.
    if (!(entry.amount > 0.0f)) continue;
    if (entry.type == 0) {
      const engine::BigInteger n = reward_text::Chips(entry.amount);
      ShowRow(chips.get(), GameTools::StringFormatShort(n, 0));
      data.AddChips(n, scaledChips, !scaledChips, false);
      flights.chips = true;
    } else if (entry.type == 1) {
      ShowRow(coins.get(), reward_text::Cash(entry.amount));
      data.AddCoins(entry.amount, true, false, false);
      flights.coins = true;
    } else if (entry.type == 2) {
      ShowRow(keys.get(), reward_text::Count(entry.amount));
      data.AddKey(static_cast<int>(std::lround(entry.amount)), false);
      flights.keys = true;
    } else if (entry.type > 9) {
      ShowRow(gems.get(), reward_text::Count(entry.amount));
      if (gems) {
        engine::Transform* spr = gems->transform().Find("spr");
        engine::Image* image = spr ? spr->gameObject().GetComponent<engine::Image>() : nullptr;
        if (image && GameObjectCenter::Instance()) image->sprite = GameObjectCenter::Instance()->GetGemsSprById(entry.type);
      }
      data.AddGesmByID(entry.type, static_cast<int>(entry.amount), false);
      flights.gems = entry.type;
      flights.gemsCount = static_cast<int>(entry.amount);
    }
  }
  Arrange();
}

// Lays the active rows around x = 0, keeping each one's y. Two rows 100 wide make 214 with the
// gap, so x starts at -107 and the centres land at -57 and 57.
void RewardRows::Arrange() const {
  std::vector<engine::RectTransform*> shown;
  for (engine::GameObject* row : {chips.get(), coins.get(), keys.get(), gems.get()}) {
    if (!row || !row->activeSelf()) continue;
    if (auto* r = row->GetComponent<engine::RectTransform>()) shown.push_back(r);
  }
  float width = 0.0f;
  for (auto* r : shown) width += r->sizeDelta().x;
  constexpr float kGap = 14.0f;
  // The empty case is tested first because size() is unsigned and 0 - 1 would wrap to a huge gap
  // count.
  width += kGap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  float x = -width / 2.0f;
  for (auto* r : shown) {
    const float w = r->sizeDelta().x;
    r->SetAnchoredPosition(glm::vec2(x + w / 2.0f, r->anchoredPosition().y));
    x += w + kGap;
  }
}

void ClosingFlights::Play() {
  if (chips) BalancePanel::ChipFlyIn({}, 5, 12);
  if (coins) BalancePanel::CoinFlyIn({}, 5, 12);
  if (keys) BalancePanel::KeysFlyIn({});
  if (gems > 0) BalancePanel::GemsFlyIn(gems, {}, gemsCount, gemsCount);
  *this = {};
}
