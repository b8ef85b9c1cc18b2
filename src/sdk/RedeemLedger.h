#pragma once
// What the redeem service took and gave back, one entry per transaction id, in the save store under
// "Redeem_Ledger". Its writes are held with every other save write, and each commit writes the player
// record in full beside them, so after a crash the ledger and the balances are of the same moment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"

struct RedeemTransaction {
  std::string trans_id;
  std::string currency;  // "usd" (dollars to the cent) or "coin" (whole chips)
  double amount = 0;     // what the payment took
  double returned = 0;   // what its return gave back
  std::string state;     // kPaid, then kReturned
  int64_t time = 0;      // seconds since 1970 of the last change

  static constexpr const char* kPaid = "paid";
  static constexpr const char* kReturned = "returned";
  bool pending() const { return state == kPaid; }
};
ENGINE_JSON_RECORD(RedeemTransaction, trans_id, currency, amount, returned, state, time)

class RedeemLedger {
 public:
  static constexpr const char* kKey = "Redeem_Ledger";

  static std::vector<RedeemTransaction> All();
  static std::optional<RedeemTransaction> Find(const std::string& transId);
  // Adds the entry, or replaces the one with its id.
  static void Put(RedeemTransaction entry);
  static int64_t Now();
};
