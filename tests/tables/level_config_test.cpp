// The level tables: rows by position, reward lists, the health rule and its special levels.
#include "tables/LevelConfig.h"

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "harness/AssetFolder.h"
#include "harness/TestWorld.h"

namespace {
// LevelConfig is a single shared instance, so each test writes its tables and runs Setup again.
// The level table has three rows and the reward table only two, which lets the tests tell their
// last rows apart.
class LevelConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 1 has equal bounds and so a fixed health, level 2 a narrow range and level 3 a huge
    // one. The last boss health has 21 digits, more than a 64-bit integer holds.
    assets.Write("CSV/LevelConfig.csv",
                 "level,health_mini,health_max,boss,max_usd,brick_row\n"
                 "1,100,100,5000,2,10\n"
                 "2,10,20,9000,3,12\n"
                 "3,1000,3000000000000,123456789012345678901,4,14\n");
    // The lists are quoted because they contain commas themselves.
    assets.Write("CSV/OutputLevelConfig.csv",
                 "level,mReward,bossReward\n"
                 "1,\"{0#5000},{1#0.5},junk\",\"{2#3}\"\n"
                 "2,\"{0#6000}\",\"{1#2},{15#4}\"\n");
    assets.Write("CSV/OutputMergeConfig.csv", "level,output\n1,\"{0#10}\"\n2,\"{0#20}\"\n3,\"{1#1.5}\"\n");
    config = &LevelConfig::Instance();
    config->Setup();
  }
  harness::AssetFolder assets;
  harness::TestWorld world;
  LevelConfig* config = nullptr;
};
}  // namespace

TEST_F(LevelConfigTest, LevelsBeyondTheTablesUseTheirLastRowsRewardsIncluded) {
  engine::LogCapture log;
  // Level 7 has no row and gets that of level 3.
  EXPECT_EQ(config->GetLevelConfigByLevel(7).level, 3);
  EXPECT_EQ(config->GetMaxUsdByLevel(7), 4);
  EXPECT_EQ(config->GetBossHealthByLevel(7).ToString(), "123456789012345678901");
  // The reward table ends at level 2: levels 3 and on are paid as level 2 is.
  for (int level : {3, 7}) {
    const auto stages = config->GetStageReward(level);
    ASSERT_EQ(stages.size(), 1u) << level;
    EXPECT_EQ(stages[0].amount, 6000.0f);
    const auto boss = config->GetBossReward(level);
    ASSERT_EQ(boss.size(), 2u) << level;
    EXPECT_EQ(boss[1].type, 15);
  }
  // Must stay ahead of the level 0 call, which writes this very message into the same capture.
  EXPECT_FALSE(log.Contains("获取关卡奖励配置失败"));
  // A level below the table has no row.
  EXPECT_TRUE(config->GetStageReward(0).empty());
  EXPECT_TRUE(log.Contains("获取关卡奖励配置失败"));
}

TEST_F(LevelConfigTest, RewardListsKeepBracedEntriesInOrder) {
  auto stages = config->GetStageReward(1);
  ASSERT_EQ(stages.size(), 2u);  // "junk" has no braces
  EXPECT_EQ(stages[0].type, 0);
  EXPECT_FLOAT_EQ(stages[0].amount, 5000.0f);
  EXPECT_FLOAT_EQ(stages[1].amount, 0.5f);
  auto boss = config->GetBossReward(1);
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0].type, 2);  // three keys
  EXPECT_FLOAT_EQ(boss[0].amount, 3.0f);
  EXPECT_EQ(config->GetBossReward(2)[1].type, 15);  // a gem kind
  auto next = config->GetNextMergeOutputCoinsModel(1);
  // Level 2 pays type 0 and is passed over; level 3 is the next one that pays type 1.
  EXPECT_EQ(next.first, 3);
  // Nothing follows level 3, and -1 says so.
  EXPECT_EQ(config->GetNextMergeOutputCoinsModel(3).first, -1);
  // Unlike the level tables, the merge table does not fall back to its last row.
  EXPECT_EQ(config->GetMergeOutputModel(9), nullptr);
}

TEST_F(LevelConfigTest, HealthGrowsATenthPerStageAndStaysInItsRange) {
  EXPECT_EQ(config->GetHealthByLevelAndStage(1, 1), 100);
  // Three stages past the first: 100 + 3 * 10 = 130. The tenth is taken from the base; compounding
  // would give 133.
  EXPECT_EQ(config->GetHealthByLevelAndStage(1, 4), 130);
  // The health is drawn at random, so many draws are checked. The upper bound 20 itself must not
  // come up.
  for (int i = 0; i < 200; ++i) {
    engine::BigInteger h = config->GetHealthByLevelAndStage(2, 1);
    ASSERT_TRUE(h >= 10 && h < 20) << h.ToString();
  }
  // A huge range draws coarse steps of range / 10000 above the lower bound.
  const engine::BigInteger step = (engine::BigInteger::Parse("3000000000000") - 1000) / 10000;
  for (int i = 0; i < 50; ++i) {
    engine::BigInteger extra = config->GetHealthByLevelAndStage(3, 1) - 1000;
    ASSERT_TRUE(extra % step == 0) << extra.ToString();
    ASSERT_TRUE(extra >= 0 && extra <= step * 10000);
  }
}

TEST_F(LevelConfigTest, SpecialLevelsOverrideTheirStagesLastEntryWinning) {
  auto& cfg = world->CreateGameObject("GameConfig").AddComponent<GameConfig>();
  SpLevelConfigModel first, second;
  first.Level = second.Level = 2;
  first.stageConfig[1] = {2, "7", "7"};
  second.stageConfig[1] = {2, "50", "50"};
  cfg.levelConfig = {first, second};
  // The later entry counts: 50 + 5 = 55. Neither the 7 of the first entry nor the table's 10 to 20
  // would lead there.
  EXPECT_EQ(config->GetHealthByLevelAndStage(2, 2), 55);  // 50 + a tenth
  cfg.levelConfig.clear();
  // "x" is not a number, so only the second entry is kept.
  EXPECT_EQ(LevelConfig::ParseRewards("{1#x},{0#3}").size(), 1u);
  // No amount that cannot be paid: not a number, endless, negative, or keys and gems beyond an int.
  auto kept = LevelConfig::ParseRewards("{0#nan},{1#inf},{1#-0.5},{2#3e9},{15#1e10},{0#1e30},{2#3}");
  // Left are {0#1e30} and {2#3}. Type 0 may go far beyond an int, while 3e9 of type 2 is above
  // 2147483647 and is dropped.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_FLOAT_EQ(kept[0].amount, 1e30f);
  EXPECT_EQ(kept[1].type, 2);
}

TEST(LevelConfigRows, BrokenRowsAreReportedOnceAndStayPlayable) {
  harness::AssetFolder assets;
  harness::TestWorld world;
  // The header counts as row 1, so the broken data is reported as row 2.
  assets.Write("CSV/LevelConfig.csv",
               "level,health_mini,health_max,boss,max_usd,brick_row\n"
               "1,abc,20,9x,-1,0\n");
  engine::LogCapture log;
  LevelConfig& config = LevelConfig::Instance();
  config.Setup();
  EXPECT_TRUE(log.Contains("CSV/LevelConfig.csv: row 2, column \"health_mini\": \"abc\" is not a number; 1 used"));
  EXPECT_TRUE(log.Contains("CSV/LevelConfig.csv: row 2, column \"brick_row\": 0 is below 1; 1 used"));
  EXPECT_EQ(config.GetLevelConfigByLevel(1).brick_row, 1);
  // The -1 is raised to 0, and the boss health "9x" below becomes 1.
  EXPECT_EQ(config.GetMaxUsdByLevel(1), 0);
  EXPECT_EQ(config.GetBossHealthByLevel(1), 1);
  // With "abc" replaced by 1, the health is drawn from 1 up to but not including 20.
  const engine::BigInteger h = config.GetHealthByLevelAndStage(1, 1);
  EXPECT_TRUE(h >= 1 && h < 20) << h.ToString();
}
