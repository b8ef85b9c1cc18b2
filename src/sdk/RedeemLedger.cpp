/*
 * Keeps the redeem transactions as one list under one save key; a lookup scans the whole list by
 * id, and Put writes it back whole.
 */
#include "sdk/RedeemLedger.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "engine/store/SaveStore.h"

std::vector<RedeemTransaction> RedeemLedger::All() { return engine::SaveStore::GetList<RedeemTransaction>(kKey, {}); }

std::optional<RedeemTransaction> RedeemLedger::Find(const std::string& transId) {
  for (RedeemTransaction& t : All()) {
    // The list is this call's own copy, so moving the entry out leaves the store untouched.
    if (t.trans_id == transId) return std::move(t);
  }
  return std::nullopt;
}

void RedeemLedger::Put(RedeemTransaction entry) {
  std::vector<RedeemTransaction> all = All();
  auto it = std::find_if(all.begin(), all.end(), [&](const RedeemTransaction& t) { return t.trans_id == entry.trans_id; });
  // Overwriting in place keeps one entry per id.
  if (it != all.end()) {
    *it = std::move(entry);
  } else {
    all.push_back(std::move(entry));
  }
  engine::SaveStore::SetList(kKey, all);
  // Money moved: this moment goes to the file at the end of the frame, player record included.
  engine::SaveStore::CommitSoon();
}

int64_t RedeemLedger::Now() { return engine::WallClock::NowSeconds(); }
