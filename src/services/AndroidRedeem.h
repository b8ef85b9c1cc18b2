#pragma once
// The game's side of the redeem service: starts it once the advertising id is stored, opens its
// screen for the cash currency, and answers its questions about the balances: it reads, takes and
// gives back cash ("usd", the coin balance in dollars) and chips ("coin", whole chips).
//
// Money is checked before it moves: an amount that is negative, zero, not finite or finer than the
// currency holds (cents for cash; chips drop their fraction, so an amount under one chip is zero) and
// any other currency are refused. A transaction id is paid at most once and returned at most once; a
// repeat answers as the first time did and moves nothing, and a return never gives back more than its
// payment took. Every refusal changes nothing and logs why, never a balance. What moved is written to
// the ledger (RedeemLedger) with the balance change, so both reach the save in the same commit.
#include <string>

#include "services/LumoRedeem.h"

class AndroidRedeem {
 public:
  class SDKHandler : public RedeemHandler {
   public:
    static inline int retryTimes = 0;  // failed start-ups; never reset during a run

    void onInitialized(bool b) override;
    void onEvent(const std::string& s) override;
    std::string getBalance(const std::string& currency) override;
    bool handlerPay(const std::string& trans_id, const std::string& currency, double amount) override;
    bool handlerReturn(const std::string& trans_id, const std::string& currency, double amount) override;
  };

  // The save key of the advertising id, which the start-up reads; SDKManager saves it as it comes.
  static constexpr const char* kAdvertisingIdKey = "User_IDFA";
  // Cash amounts are whole cents up to this many dollars, which the float balance holds to the cent.
  static constexpr double kMaxCash = 100000.0;
  // Chip amounts are whole chips up to 2^53, where a double still tells every whole number apart.
  static constexpr double kMaxChips = 9007199254740992.0;

  static void InitLumoRedeem();
  static void SetDebug();
  static void OpenLumoRedeem();
  // The current activity; the desktop has none.
  static void* Current() { return nullptr; }

  // Counters and a pending retry back to a fresh start (tests).
  static void Reset();

 private:
  static inline bool retryPending_ = false;
  static inline int generation_ = 0;  // retries scheduled before a Reset do nothing
};
