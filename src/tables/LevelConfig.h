#pragma once
// Everything that varies by level: rows per stage, brick and boss health, the cash-brick budget, what
// stages and bosses pay, and what each merge level pays. Loaded once; lookups after that.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/math/BigInteger.h"
#include "runtime/SingletonBase.h"

struct LevelConfigModel {
  int level = 1;
  std::string health_mini = "1";
  std::string health_max = "4";
  std::string boss = "1";
  int max_usd = 0;
  int brick_row = 1;
  static void CsvFields(CsvFieldMap<LevelConfigModel>& m) {
    m.Field("level", &LevelConfigModel::level)
        .Field("health_mini", &LevelConfigModel::health_mini)
        .Field("health_max", &LevelConfigModel::health_max)
        .Field("boss", &LevelConfigModel::boss)
        .Field("max_usd", &LevelConfigModel::max_usd)
        .Field("brick_row", &LevelConfigModel::brick_row);
  }
};

struct LevelRewardConfigModel {
  int level = 1;
  std::string mReward;
  std::string bossReward;
  static void CsvFields(CsvFieldMap<LevelRewardConfigModel>& m) {
    m.Field("level", &LevelRewardConfigModel::level)
        .Field("mReward", &LevelRewardConfigModel::mReward)
        .Field("bossReward", &LevelRewardConfigModel::bossReward);
  }
};

struct MergeRewardConfigModel {
  int level = 1;
  std::string output;
  static void CsvFields(CsvFieldMap<MergeRewardConfigModel>& m) {
    m.Field("level", &MergeRewardConfigModel::level).Field("output", &MergeRewardConfigModel::output);
  }
};

// One reward: 0 chips, 1 cash, 2 keys, above 9 a gem kind.
struct LevelRewardModel {
  int type = 0;
  float amount = 0.0f;
};

struct LevelOutputModel {
  std::vector<LevelRewardModel> stages;
  std::vector<LevelRewardModel> boss;
};

struct MergeOutputModel {
  std::vector<LevelRewardModel> output;
};

class LevelConfig : public SingletonBase<LevelConfig> {
 public:
  std::vector<LevelConfigModel> mLevelData;
  std::vector<LevelRewardConfigModel> mLevelReward;
  std::map<int, LevelOutputModel> mLevelOutput;
  std::vector<MergeRewardConfigModel> mMergrReward;
  std::map<int, MergeOutputModel> mMergeOutput;

  void Setup() override;
  // The row of `level`; levels beyond the table use its last row.
  const LevelConfigModel& GetLevelConfigByLevel(int level) const;
  int GetBrickRowByLevel() const;
  int GetMaxUsdByLevel(int level) const;
  engine::BigInteger GetHealthByLevelAndStage(int level, int stage) const;
  engine::BigInteger GetBossHealthByLevel(int level) const;
  // A level's stage and boss rewards; levels beyond the reward table pay its last row's, so a
  // player past the last designed level is still paid for every stage and boss.
  std::vector<LevelRewardModel> GetStageReward(int level) const;
  std::vector<LevelRewardModel> GetBossReward(int level) const;
  static bool CheckReward(const std::string& reward);
  const MergeOutputModel* GetMergeOutputModel(int level) const;
  // The first merge level above `level` (up to 60) whose output pays cash; (−1, nullptr) when none.
  std::pair<int, const MergeOutputModel*> GetNextMergeOutputCoinsModel(int level) const;

  // "{0#5000},{1#0.5}" → two rewards; pieces without braces are skipped.
  static std::vector<LevelRewardModel> ParseRewards(const std::string& list);

 private:
  // The reward row of `level` (the last one beyond the table); nullptr, logged, for no row.
  const LevelOutputModel* OutputOf(int level) const;
  // The same, naming `where` (file, row and column) in the message about an entry it skips.
  static std::vector<LevelRewardModel> ParseRewardsIn(const std::string& list, std::string_view where);
};
