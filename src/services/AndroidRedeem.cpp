/*
 * Answers the redeem service's questions and requests against the player's balances. A payment or
 * return passes Checked, which turns the amount into whole units, then is held against the ledger
 * entry for its transaction id; after that Move changes the balance and the ledger is written.
 * Start-up runs through InitLumoRedeem, and a failed one goes to AndroidNative::Retry with this
 * class's own counter, flag and generation.
 */
#include "services/AndroidRedeem.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <optional>

#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "net/HttpHelper.h"
#include "net/SDKConfig.h"
#include "sdk/RedeemLedger.h"
#include "services/AndroidNative.h"

namespace {

// An amount in the currency's own units: cents of cash, whole chips.
struct Units {
  bool cash = false;
  int64_t units = 0;
  // Back to the amount the ledger keeps: 250 cash units are 2.5 dollars, 250 chip units are 250
  // chips.
  double value() const { return cash ? static_cast<double>(units) / 100.0 : static_cast<double>(units); }
};

// The amount as units, or why it is refused.
std::optional<Units> Checked(const std::string& currency, double amount, const char*& why) {
  if (currency != "usd" && currency != "coin") {
    why = "an unknown currency";
    return std::nullopt;
  }
  // Tested before the comparisons, because NaN makes each of them false and would slip past both
  // the zero test and the upper limits.
  if (!std::isfinite(amount)) {
    why = "an amount that is not a finite number";
    return std::nullopt;
  }
  if (amount <= 0) {
    why = "an amount that is not above zero";
    return std::nullopt;
  }
  if (currency == "usd") {
    if (amount > AndroidRedeem::kMaxCash) {
      why = "a cash amount above what the balance holds to the cent";
      return std::nullopt;
    }
    // Rounding absorbs binary error: 0.29 * 100 is slightly below 29 and becomes 29 cents. 2.505
    // gives 250.5, which lies half a cent from its rounded value and is refused.
    const double cents = std::round(amount * 100.0);
    if (std::abs(amount * 100.0 - cents) > 1e-6) {
      why = "a cash amount finer than a cent";
      return std::nullopt;
    }
    return Units{true, static_cast<int64_t>(cents)};
  }
  if (amount > AndroidRedeem::kMaxChips) {
    why = "a chip amount beyond whole-chip precision";
    return std::nullopt;
  }
  // Chips are whole: the fraction is dropped, as the service's chip amounts always were.
  const double whole = std::trunc(amount);
  // 0.9 passes the above-zero test but truncates to 0, so it is caught here; 7.9 goes on as 7.
  if (whole < 1) {
    why = "a chip amount under one chip";
    return std::nullopt;
  }
  return Units{false, static_cast<int64_t>(whole)};
}

bool Refuse(const char* call, const char* why) {
  engine::Log::Warn("Redeem: {} refused: {}; nothing changes", call, why);
  return false;
}

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

// Cash compared in cents, the precision it is shown and redeemed in.
int64_t CashCents() { return std::llround(static_cast<double>(Data().GetCoins()) * 100.0); }

// Does not look at the balance: handlerPay must have found it sufficient before calling with -1.
void Move(const Units& u, int sign) {
  if (u.cash) {
    Data().AddCoins(static_cast<float>(sign * u.value()), true, false, false);
  } else {
    Data().AddChips(engine::BigInteger(sign * u.units), true, false, false);
  }
}

}  // namespace

void AndroidRedeem::InitLumoRedeem() {
  // LumoRedeem::init calls onInitialized before it returns, so the flag has to be clear by then or
  // a second failed start could not schedule another try.
  retryPending_ = false;
  SetDebug();
  LumoRedeem::init(Current(), SDKConfig::RedeemAppKey(),
                   engine::SaveStore::GetString(kAdvertisingIdKey, ""), std::make_shared<SDKHandler>());
}

void AndroidRedeem::SetDebug() { LumoRedeem::setDebug(GameConst::IsTest); }

void AndroidRedeem::OpenLumoRedeem() { LumoRedeem::startCoupon("usd"); }

void AndroidRedeem::SDKHandler::onInitialized(bool b) {
  if (!b) {
    // Each try makes a new SDKHandler, so the counter is static; kept in the object, it would
    // start over and the delay would not grow.
    AndroidNative::Retry(retryPending_, retryTimes, generation_, "Redeem service: start-up goes again", &InitLumoRedeem);
  }
}

void AndroidRedeem::SDKHandler::onEvent(const std::string&) {}

std::string AndroidRedeem::SDKHandler::getBalance(const std::string& currency) {
  // A bare number without a symbol, because LumoRedeem::Balance parses the text and takes anything
  // else as 0.
  if (currency == "usd") return fmt::format("{}", Data().GetCoins());
  if (currency == "coin") return Data().GetChips().ToString();
  return "0";
}

bool AndroidRedeem::SDKHandler::handlerPay(const std::string& trans_id, const std::string& currency, double amount) {
  const char* why = nullptr;
  const std::optional<Units> u = Checked(currency, amount, why);
  if (!u) return Refuse("handlerPay", why);
  if (trans_id.empty()) return Refuse("handlerPay", "no transaction id");
  // Looked up before the balance is compared: after paying 5 out of 5, the same request must still
  // be answered true although nothing is left. The checked amount is compared, so chip requests of
  // 7.9 and 7.2 under one id both count as 7.
  if (const auto seen = RedeemLedger::Find(trans_id)) {
    // The same request again: it was paid once and is answered so again.
    if (seen->currency == currency && seen->amount == u->value()) return true;
    return Refuse("handlerPay", "a transaction id already used for another payment");
  }
  // A float balance of 2.3 is stored slightly below that; rounded to 230 cents it still covers a
  // request for 2.30.
  const bool enough = u->cash ? CashCents() >= u->units : Data().GetChips() >= engine::BigInteger(u->units);
  if (!enough) return Refuse("handlerPay", "an amount above the balance");
  Move(*u, -1);
  RedeemLedger::Put({trans_id, currency, u->value(), 0, RedeemTransaction::kPaid, RedeemLedger::Now()});
  return true;
}

bool AndroidRedeem::SDKHandler::handlerReturn(const std::string& trans_id, const std::string& currency, double amount) {
  const char* why = nullptr;
  const std::optional<Units> u = Checked(currency, amount, why);
  if (!u) {
    if (currency != "usd" && currency != "coin") {
      engine::Log::Info("====handlerReturn Error=={},{},{}", HttpHelper::LogText(trans_id), HttpHelper::LogText(currency),
                        amount);
    }
    return Refuse("handlerReturn", why);
  }
  std::optional<RedeemTransaction> paid = RedeemLedger::Find(trans_id);
  if (!paid) return Refuse("handlerReturn", "a transaction id that was never paid");
  if (paid->currency != currency) return Refuse("handlerReturn", "another currency than the payment's");
  if (!paid->pending()) {
    if (paid->returned == u->value()) return true;  // the same return again, answered as the first time
    return Refuse("handlerReturn", "a transaction already returned");
  }
  // A smaller return is accepted: 3 back from a payment of 5 gives 3 and marks the entry returned.
  if (u->value() > paid->amount) return Refuse("handlerReturn", "more than the payment took");
  Move(*u, +1);
  paid->returned = u->value();
  paid->state = RedeemTransaction::kReturned;
  paid->time = RedeemLedger::Now();
  RedeemLedger::Put(std::move(*paid));
  return true;
}

void AndroidRedeem::Reset() {
  SDKHandler::retryTimes = 0;
  retryPending_ = false;
  ++generation_;
  // This drops the handler too, so the service is not ready again until InitLumoRedeem runs.
  LumoRedeem::Reset();
}
