// Store prices, statuses and the level offered for a video; the controller's offline reward, quit
// save and shop challenge.
#include <gtest/gtest.h>

#include "board/StoreManager.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "harness/GameHarness.h"
#include "play/GameController.h"
#include "tables/TankConfig.h"

TEST(Store, PricesFollowThePurchaseAndLevelFactorsExactly) {
  struct Case {
    int level, number;
    const char* price;
  };
  for (const Case& c : {Case{1, 1, "100"}, Case{1, 2, "107"}, Case{1, 3, "114"}, Case{1, 4, "122"}, Case{2, 1, "1500"},
                        Case{2, 2, "1762"}, Case{3, 1, "4650"}, Case{4, 1, "14415"}}) {
    StoreModel m{false, c.level, c.number};
    EXPECT_EQ(m.GetPrice().ToString(), c.price) << c.level << "/" << c.number;
  }
  // The refund of a tank ignores how often its level was bought.
  EXPECT_EQ((StoreModel{false, 2, 9}).GetBasePrise(), 1500);
  EXPECT_EQ((StoreModel{false, 1, 5}).GetBasePrise(), 100);
  // Level 60 is a 33-digit price and still exact.
  EXPECT_EQ((StoreModel{false, 60, 1}).GetPrice(), (StoreModel{false, 60, 1}).GetBasePrise());
}

namespace {
// The price as the shop's formula states it, worked out from scratch.
engine::BigInteger FormulaPrice(int level, int number) {
  using engine::BigInteger;
  const unsigned long n1 = static_cast<unsigned long>(number - 1);
  if (level == 1) return BigInteger(100) * BigInteger::Pow(107, n1) / BigInteger::Pow(100, n1);
  const unsigned long l2 = static_cast<unsigned long>(level - 2);
  return BigInteger(1500) * BigInteger::Pow(31, l2) * BigInteger::Pow(1175, n1) / BigInteger::Pow(1000, n1) /
         BigInteger::Pow(10, l2);
}
}  // namespace

TEST(Store, EveryLegalCounterKeepsTheFormulasPriceThroughPurchasesAndRepeatedQueries) {
  for (int level = 1; level <= StoreManager::kLevels; ++level) {
    StoreModel m = StoreModel::CreateTank(level);
    // One purchase after another on the same entry, as the shop sees it, asked twice each time.
    for (int number = 1; number <= 160; ++number) {
      m.number = number;
      const engine::BigInteger expected = FormulaPrice(level, number);
      ASSERT_EQ(m.GetPrice().ToString(), expected.ToString()) << level << "/" << number;
      ASSERT_EQ(m.GetPrice().ToString(), expected.ToString()) << level << "/" << number;
    }
    for (int number : {400, 1000, StoreModel::kMaxNumber - 1, StoreModel::kMaxNumber, 7}) {
      m.number = number;
      ASSERT_EQ(m.GetPrice(), FormulaPrice(level, number)) << level << "/" << number;
    }
    StoreModel copy = m;  // a copy carries its cache, and a change of level is seen
    copy.level = level % StoreManager::kLevels + 1;
    EXPECT_EQ(copy.GetPrice(), FormulaPrice(copy.level, 7)) << level;
    EXPECT_EQ(copy.GetBasePrise(), FormulaPrice(copy.level, 1)) << level;
  }
  // No honest player gets near the bound: even level 1 then costs more than 10^60.
  EXPECT_GT((StoreModel{false, 1, StoreModel::kMaxNumber}).GetPrice(), engine::BigInteger::Pow(10, 60));
}

class StoreGame : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.Boot()); }
  GameData& Data() { return PlayerManager::Instance().mPlayerData; }
  harness::GameHarness game;
};

TEST_F(StoreGame, StatusesAndTheVideoLevelFollowTheMergeLevel) {
  StoreManager& store = StoreManager::Instance();
  ASSERT_EQ(store.mTanksStore.size(), 60u);
  Data().mMergeLevel = 5;  // the store sells level 1 only
  EXPECT_EQ(store.GetStore(1)->GetStatus(), StoreStatus::Buy);  // level 1 is never an ad
  EXPECT_EQ(store.GetStore(3)->GetStatus(), StoreStatus::Show);
  EXPECT_EQ(store.GetStore(6)->GetStatus(), StoreStatus::Lock);
  GameController::Instance()->is_shop_ads = true;
  EXPECT_EQ(store.GetAdsLevel(), 0);  // a = 2 lies above M = 1: nothing to offer

  Data().mMergeLevel = 10;  // M = 6, its entry not yet taken for a video
  EXPECT_EQ(store.GetStore(6)->GetStatus(), StoreStatus::Ads);
  EXPECT_EQ(store.GetStore(5)->GetStatus(), StoreStatus::Buy);
  store.GetStore(6)->ads = true;  // taken once: the challenge draws from [4, 6)
  int offered = store.GetStore(6)->GetAdsLevel();
  EXPECT_TRUE(offered == 4 || offered == 5) << offered;
  EXPECT_EQ(store.GetStore(offered)->GetStatus(), StoreStatus::Ads);
  EXPECT_EQ(store.GetStore(0), nullptr);
  EXPECT_EQ(store.GetStore(61), nullptr);
}

TEST_F(StoreGame, EntriesPersistAndDamagedOnesAreMended) {
  StoreManager& store = StoreManager::Instance();
  store.GetStore(7)->number = 4;
  store.SaveStore(*store.GetStore(7));
  engine::SaveStore::SetRecord("Tanks_Store_Config_8", StoreModel{true, 99, 0});
  store.Setup();
  EXPECT_EQ(store.GetStore(7)->number, 4);
  ASSERT_NE(store.GetStore(8), nullptr);
  EXPECT_EQ(store.GetStore(8)->level, 8);
  EXPECT_EQ(store.GetStore(8)->number, 1);
}

TEST_F(StoreGame, OfflineRewardNeedsAMinuteAwayAndIsCapped) {
  GameController& gc = *GameController::Instance();
  GameData& d = Data();
  const TankConfig& tanks = TankConfig::Instance();
  ASSERT_EQ(tanks.mTankData.size(), 60u);
  engine::BigInteger perSecond = tanks.GetDamage(2) * 2;  // the new player's two level-2 tanks
  ASSERT_EQ(tanks.GetTotalDamage(), perSecond);
  EXPECT_FALSE(gc.is_offline_reward);  // a first start has no quit time
  const int now = TimeUtil::GetTimeStamp();
  d.SetLastQuitTime(now - 59, false);
  gc.ComputeOfflineReward();
  EXPECT_FALSE(gc.is_offline_reward);
  d.SetLastQuitTime(now - 3 * 3600, false);
  gc.ComputeOfflineReward();
  EXPECT_TRUE(gc.is_offline_reward);
  EXPECT_EQ(gc.offline_reward, perSecond * 7200 * 2);
}

TEST_F(StoreGame, QuittingSavesTheRecordAsLeavingDoes) {
  Data().AddScore(4321, false, false, false);
  Data().AddTanks(9, 6, false);
  engine::BigInteger expected = Data().GetSocre();
  game->ReportQuit();
  GameData back = GameData::LoadPlayer();
  EXPECT_EQ(back.GetSocre(), expected);
  EXPECT_EQ(back.GetTanks()[6], 9);
  EXPECT_GT(back.GetLastQuitTime(), 0);
}

TEST_F(StoreGame, CombatButtonAndShopChallenge) {
  Data().SetCoins(196.99f, false);
  EXPECT_TRUE(GameController::IsShowCombatButton());
  Data().SetCoins(197.0f, false);
  EXPECT_FALSE(GameController::IsShowCombatButton());

  GameController& gc = *GameController::Instance();
  Data().SetAdsTanksTimes(20, false);  // today's ad tanks are used up: the challenge waits
  game.RunFor(61.0);
  EXPECT_FALSE(gc.is_shop_ads);
  Data().SetAdsTanksTimes(0, false);
  game.RunFor(60.0);
  EXPECT_TRUE(gc.is_shop_ads);
  gc.ResetShopAdsChallenge();
  EXPECT_FALSE(gc.GetShopAdsChallenge());
}

TEST_F(StoreGame, DelayedCallsOnGameAndRealTime) {
  int scaled = 0, unscaled = 0;
  GameController::DelayScaledAction([&] { ++scaled; }, 0.5f);
  GameController::DelayUnscaledAction([&] { ++unscaled; }, 0.5f);
  engine::Time::SetTimeScale(0.0f);
  game.RunFor(1.0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  engine::Time::SetTimeScale(1.0f);
  game.RunFor(1.0);
  EXPECT_EQ(scaled, 1);
}

TEST_F(StoreGame, DamagedPurchaseCountersAreBoundedWithOneWarningNamingTheKey) {
  struct Case {
    nlohmann::json number;
    int mended;
    bool warned;
  };
  const Case cases[] = {{0, 1, true},
                        {-5, 1, true},
                        {3.5, 3, true},
                        {37, 37, false},
                        {StoreModel::kMaxNumber, StoreModel::kMaxNumber, false},
                        {StoreModel::kMaxNumber + 1, StoreModel::kMaxNumber, true},
                        {1e12, StoreModel::kMaxNumber, true},
                        {2147483647, StoreModel::kMaxNumber, true}};
  StoreManager& store = StoreManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.dump());
    engine::SaveStore::SetRecord("Tanks_Store_Config_5", nlohmann::json{{"ads", true}, {"level", 5}, {"number", c.number}});
    engine::LogCapture log;
    store.Setup();
    ASSERT_NE(store.GetStore(5), nullptr);
    EXPECT_EQ(store.GetStore(5)->number, c.mended);
    EXPECT_TRUE(store.GetStore(5)->ads);
    EXPECT_EQ(log.Count("Save key \"Tanks_Store_Config_5\""), c.warned ? 1 : 0);
    EXPECT_EQ(log.lines().size(), c.warned ? 1u : 0u);
    engine::LogCapture next;
    store.Setup();  // the mended entry was saved: said once
    EXPECT_EQ(next.lines().size(), 0u);
    EXPECT_EQ(store.GetStore(5)->number, c.mended);
  }
  // At the bound a purchase, possible only with a damaged score, leaves the counter there.
  StoreModel& entry = *store.GetStore(5);
  Data().SetScore(entry.GetPrice() * 2, false);
  ASSERT_EQ(Data().GetTanks()[7], 0);
  store.BuyTank(7, entry, false);
  EXPECT_EQ(Data().GetTanks()[7], 5);
  EXPECT_EQ(entry.number, StoreModel::kMaxNumber);
  EXPECT_EQ(entry.GetPrice().ToString(), FormulaPrice(5, StoreModel::kMaxNumber).ToString());
  EXPECT_EQ(engine::SaveStore::GetRecord("Tanks_Store_Config_5", StoreModel{}).number, StoreModel::kMaxNumber);
}
