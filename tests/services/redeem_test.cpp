// The redeem service and the game's handler: the table of redeem calls and the money checks, the
// ledger reaching the save in the same commit as the balance, the start-up retry, and the cash-out
// screen in the running game (a request lowers the HUD's cash and shows in the history, cancelling it
// brings the cash back).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "battle/CurrencyCounters.h"
#include "data/PlayerManager.h"
#include "engine/store/StoreDatabase.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "harness/TempDir.h"
#include "panels/MenuPanel.h"
#include "sdk/RedeemLedger.h"
#include "sdk/SettingsFile.h"
#include "services/AndroidRedeem.h"
#include "services/LumoRedeem.h"
#include "services/RedeemPanel.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a crash now would leave: the save's committed value under `key`, read beside the running game.
std::optional<std::string> Committed(const std::filesystem::path& dir, const char* key) {
  sqlite3* db = nullptr;
  const std::string path = (dir / engine::StoreSystem::kFileName).string();
  std::optional<std::string> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM save WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(q) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close_v2(db);
  return value;
}

class Redeem : public ::testing::Test {
 public:
  void SetUp() override {
    AndroidRedeem::Reset();
    game->app().persistentDataPath = dir.path.string();
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    ASSERT_TRUE(LumoRedeem::ready()) << "started once the advertising id came";
  }
  void TearDown() override { AndroidRedeem::Reset(); }

  harness::TempDir dir{"bb-redeem"};
  harness::GameHarness game;
  AndroidRedeem::SDKHandler handler;
};

}  // namespace

// One player's calls in order, from $10 and 10 chips: each row's answer and the balances after it.
TEST_F(Redeem, EachCallAnswersAndMovesMoneyOnlyAsTheChecksAllow) {
  Data().SetCoins(10.0f, false);
  Data().SetChips(engine::BigInteger(10), false);
  enum Op { Pay, Return };
  struct Case {
    Op op;
    const char* id;
    const char* currency;
    double amount;
    bool answer;
    float coins;
    long chips;
  } cases[] = {
      {Pay, "t1", "coin", 2.9, true, 10, 8},  // whole chips: the fraction is not taken
      {Pay, "t1", "coin", 2.9, true, 10, 8},  // the same id again pays nothing
      {Pay, "t2", "coin", 20, false, 10, 8},  // above the balance
      {Pay, "t3", "coin", -1, false, 10, 8},
      {Pay, "t3", "coin", kNaN, false, 10, 8},
      {Pay, "t3", "coin", kInf, false, 10, 8},
      {Pay, "t3", "coin", 0, false, 10, 8},
      {Pay, "t3", "coin", 0.5, false, 10, 8},  // less than one chip
      {Pay, "t3", "coin", 1e300, false, 10, 8},
      {Pay, "t4", "usd", 2.5, true, 7.5f, 8},
      {Pay, "t5", "usd", 2.555, false, 7.5f, 8},  // finer than a cent
      {Pay, "t5", "usd", -kInf, false, 7.5f, 8},
      {Pay, "t5", "usd", 7.51, false, 7.5f, 8},  // a cent above the balance
      {Pay, "t5", "eur", 1, false, 7.5f, 8},
      {Pay, "", "usd", 1, false, 7.5f, 8},
      {Pay, "t1", "usd", 1, false, 7.5f, 8},  // an id already used for another payment
      {Return, "t9", "usd", 1, false, 7.5f, 8},  // never paid
      {Return, "t4", "usd", 3, false, 7.5f, 8},  // more than it took
      {Return, "t4", "coin", 2, false, 7.5f, 8},  // another currency
      {Return, "t4", "usd", kNaN, false, 7.5f, 8},
      {Return, "t4", "eur", 2.5, false, 7.5f, 8},
      {Return, "t4", "usd", 2.5, true, 10, 8},
      {Return, "t4", "usd", 2.5, true, 10, 8},  // the same return again gives nothing
      {Return, "t4", "usd", 1, false, 10, 8},   // already returned
      {Return, "t1", "coin", 2.9, true, 10, 10},
      {Pay, "t6", "usd", 10, true, 0, 10},  // the whole balance
  };
  for (const Case& c : cases) {
    const bool answer = c.op == Pay ? handler.handlerPay(c.id, c.currency, c.amount)
                                    : handler.handlerReturn(c.id, c.currency, c.amount);
    const std::string row = fmt::format("{} {} {} {}", c.op == Pay ? "pay" : "return", c.id, c.currency, c.amount);
    EXPECT_EQ(answer, c.answer) << row;
    EXPECT_FLOAT_EQ(Data().GetCoins(), c.coins) << row;
    EXPECT_EQ(Data().GetChips(), engine::BigInteger(c.chips)) << row;
  }
  const std::vector<RedeemTransaction> ledger = RedeemLedger::All();
  ASSERT_EQ(ledger.size(), 3u);
  EXPECT_EQ(ledger[0].trans_id, "t1");
  EXPECT_EQ(ledger[0].amount, 2);
  EXPECT_EQ(ledger[0].state, RedeemTransaction::kReturned);
  EXPECT_EQ(ledger[1].trans_id, "t4");
  EXPECT_EQ(ledger[1].returned, 2.5);
  EXPECT_TRUE(ledger[2].pending());

  Data().SetCoins(1.25f, false);
  Data().SetChips(engine::BigInteger::Parse("123456789012345678901234567890"), false);
  EXPECT_EQ(handler.getBalance("usd"), "1.25");
  EXPECT_EQ(handler.getBalance("coin"), "123456789012345678901234567890");
  EXPECT_EQ(handler.getBalance("eur"), "0");
  EXPECT_EQ(handler.getBalance(""), "0");
}

// A crash at any moment finds the ledger and the balance of the same moment in the file.
TEST_F(Redeem, TheLedgerAndTheBalanceReachTheSaveInOneCommit) {
  Data().SetChips(engine::BigInteger(10), false);
  game.Step();
  engine::SaveStore::CommitNow();
  ASSERT_EQ(Committed(dir.path, "Balance_Chips"), "10");
  ASSERT_TRUE(handler.handlerPay("t1", "coin", 3));
  EXPECT_EQ(Committed(dir.path, "Balance_Chips"), "10") << "nothing yet";
  EXPECT_EQ(Committed(dir.path, RedeemLedger::kKey), std::nullopt);
  game.Step();  // money moved: the frame ends with a commit
  EXPECT_EQ(Committed(dir.path, "Balance_Chips"), "7");
  const auto ledger = Committed(dir.path, RedeemLedger::kKey);
  ASSERT_TRUE(ledger);
  const auto entries = nlohmann::json::parse(*ledger, nullptr, false);
  ASSERT_TRUE(entries.is_array() && entries.size() == 1) << *ledger;
  EXPECT_EQ(entries[0]["trans_id"], "t1");
  EXPECT_EQ(entries[0]["amount"], 3);
}

// The HUD's redeem button opens the screen; a request lowers the cash shown in the HUD and appears in
// the history, cancelling it brings the cash back. With BB_PANEL_SHOTS set it writes redeem_<LANG>.png.
TEST_F(Redeem, TheScreenRedeemsAndCancelsThroughTheHud) {
  harness::ShotsIfAsked shots(game);
  ASSERT_TRUE(shots.ok());
  Data().SetCoins(12.5f, false);
  game.RunFor(0.5);
  auto* coins = game->FindObjectOfType<CoinsController>();
  ASSERT_TRUE(coins && coins->coin);
  const std::string before = coins->coin->text;
  EXPECT_EQ(before, CoinsController::FormatCash(12.5f));

  UIPanelManager& panels = *UIPanelManager::Instance();
  auto* redeem = panels.GetPanel<RedeemPanel>();
  ASSERT_NE(redeem, nullptr);
  auto* menu = game->FindObjectOfType<MenuPanel>();
  ASSERT_NE(menu, nullptr);
  engine::Transform* hud = menu->transform().Find("HUD/Redeem");
  ASSERT_NE(hud, nullptr);
  harness::Tap(game, harness::Centre(*hud));
  game.RunFor(0.6);
  ASSERT_TRUE(redeem->IsOpen());
  EXPECT_TRUE(redeem->shownIds().empty());
  auto child = [&](const std::string& path) {
    engine::Transform* t = redeem->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t;
  };
  // $10 of $12.50, then $5 is more than is left: its button does nothing.
  harness::Tap(game, harness::Centre(*child("bg/amounts/a3")));
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), 2.5f);
  EXPECT_EQ(coins->coin->text, CoinsController::FormatCash(2.5f));
  harness::Tap(game, harness::Centre(*child("bg/amounts/a2")));
  game.RunFor(0.3);
  EXPECT_FLOAT_EQ(Data().GetCoins(), 2.5f);
  harness::Tap(game, harness::Centre(*child("bg/amounts/a1")));
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), 0.5f);
  ASSERT_EQ(redeem->shownIds().size(), 2u);
  EXPECT_EQ(child("bg/history/row0/amount")->gameObject().GetComponent<engine::Text>()->text, "$2");
  EXPECT_EQ(child("bg/history/row1/amount")->gameObject().GetComponent<engine::Text>()->text, "$10");
  EXPECT_EQ(child("bg/balance/value")->gameObject().GetComponent<engine::Text>()->text, "$0.50");
  EXPECT_TRUE(child("bg/history/row0/cancel")->gameObject().activeSelf());
  shots.Save("redeem");

  // Cancelling the $10 request gives it back, and only once.
  harness::Tap(game, harness::Centre(*child("bg/history/row1/cancel")));
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), 10.5f);
  EXPECT_EQ(coins->coin->text, CoinsController::FormatCash(10.5f));
  EXPECT_FALSE(child("bg/history/row1/cancel")->gameObject().activeInHierarchy());
  EXPECT_FALSE(LumoRedeem::Return(redeem->shownIds()[1]));
  EXPECT_FLOAT_EQ(Data().GetCoins(), 10.5f);

  harness::Tap(game, harness::Centre(*child("bg/back")));
  game.RunFor(0.6);
  EXPECT_FALSE(redeem->IsOpen());
}

// A start-up the service refuses (an app key it cannot use) is tried again after 2, 4 … 64 s of real
// time, and 64 s for every later failure.
TEST(RedeemStartUp, FailuresWaitTwoFourEightUpToSixtyFourSecondsOfRealTime) {
  harness::TempDir dir{"bb-redeem-retry"};
  std::ofstream(dir.path / "settings.json") << nlohmann::json{{"A_RedeemAppKey", "short"}}.dump();
  SettingsFile::Reload(dir.path.string());
  AndroidRedeem::Reset();
  harness::TestWorld world;
  AndroidRedeem::InitLumoRedeem();
  std::vector<double> failedAt = {world->time().unscaledTime};
  while (failedAt.size() < 9 && world->time().unscaledTime < 400) {
    world.Step();
    if (AndroidRedeem::SDKHandler::retryTimes > static_cast<int>(failedAt.size())) {
      failedAt.push_back(world->time().unscaledTime);
    }
  }
  AndroidRedeem::Reset();
  SettingsFile::Reload("");
  ASSERT_EQ(failedAt.size(), 9u);
  const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64, 64};
  for (size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(failedAt[i + 1] - failedAt[i], waits[i], 0.02) << "after failure " << i + 1;
  }
  EXPECT_FALSE(LumoRedeem::ready());
}
