#include "tables/LevelConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/GameConfig.h"
#include "config/StartupTable.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::BigInteger;

namespace {
// Health texts come from trusted tables; one that is not a number is reported and counts as 1.
BigInteger ParseHealth(const std::string& text, const char* what, int level) {
  if (auto v = BigInteger::TryParse(text)) return *v;
  engine::Log::Error("Level {}: {} \"{}\" is not a number", level, what, text);
  return 1;
}

// A broken row is reported once here and made playable, rather than on every brick it spawns: a
// stage of no rows would never end, and a health that is no number would log each brick.
void CheckRow(CsvTable<LevelConfigModel>& table, size_t k) {
  LevelConfigModel& row = table.rows[k];
  for (auto [field, name] : {std::pair{&row.health_mini, "health_mini"}, std::pair{&row.health_max, "health_max"},
                             std::pair{&row.boss, "boss"}}) {
    if (!BigInteger::TryParse(*field)) {
      engine::Log::Error("{}: \"{}\" is not a number; 1 used", table.Place(k, name), *field);
      *field = "1";
    }
  }
  if (row.brick_row < 1) {
    engine::Log::Error("{}: {} is below 1; 1 used", table.Place(k, "brick_row"), row.brick_row);
    row.brick_row = 1;
  }
  if (row.max_usd < 0) {
    engine::Log::Error("{}: {} is below 0; 0 used", table.Place(k, "max_usd"), row.max_usd);
    row.max_usd = 0;
  }
}
}  // namespace

std::vector<LevelRewardModel> LevelConfig::ParseRewards(const std::string& list) { return ParseRewardsIn(list, {}); }

std::vector<LevelRewardModel> LevelConfig::ParseRewardsIn(const std::string& list, std::string_view where) {
  std::vector<LevelRewardModel> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (CheckReward(piece)) {
      std::string body = piece.substr(1, piece.size() - 2);
      std::erase(body, '{');
      std::erase(body, '}');
      size_t hash = body.find('#');
      LevelRewardModel r;
      std::string typeText = body.substr(0, hash);
      std::string amountText = hash == std::string::npos ? "" : body.substr(hash + 1);
      auto t = std::from_chars(typeText.data(), typeText.data() + typeText.size(), r.type);
      auto a = std::from_chars(amountText.data(), amountText.data() + amountText.size(), r.amount);
      if (t.ec == std::errc() && a.ec == std::errc()) {
        // Keys and gems are paid as whole counts: an amount beyond an int has no count to pay.
        const bool counted = r.type == 2 || r.type > 9;
        if (!std::isfinite(r.amount) || r.amount < 0.0f || (counted && r.amount >= 2147483648.0f)) {
          engine::Log::Error("{}{}reward entry \"{}\" has no usable amount; skipped", where, where.empty() ? "" : ": ",
                             piece);
        } else {
          out.push_back(r);
        }
      } else {
        engine::Log::Error("{}{}reward entry \"{}\" is not a type#amount pair; skipped", where, where.empty() ? "" : ": ",
                           piece);
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool LevelConfig::CheckReward(const std::string& reward) {
  return reward.size() >= 2 && reward.front() == '{' && reward.back() == '}';
}

void LevelConfig::Setup() {
  // Each table is needed to play: the first that cannot be used stops the start-up.
  auto levels = LoadStartupTable<LevelConfigModel>("CSV/LevelConfig", ">>>>>关卡资源读取失败");
  if (!levels) return;
  for (size_t k = 0; k < levels->rows.size(); ++k) CheckRow(*levels, k);
  mLevelData = std::move(levels->rows);
  auto stages = LoadStartupTable<LevelRewardConfigModel>("CSV/OutputLevelConfig", ">>>>>关卡奖励配置读取失败");
  if (!stages) return;
  mLevelOutput.clear();
  mLevelReward = std::move(stages->rows);
  for (size_t k = 0; k < mLevelReward.size(); ++k) {
    mLevelOutput[static_cast<int>(k) + 1] =
        LevelOutputModel{ParseRewardsIn(mLevelReward[k].mReward, stages->Place(k, "mReward")),
                         ParseRewardsIn(mLevelReward[k].bossReward, stages->Place(k, "bossReward"))};
  }
  auto merges = LoadStartupTable<MergeRewardConfigModel>("CSV/OutputMergeConfig", ">>>>>关卡奖励配置读取失败");
  if (!merges) return;
  mMergeOutput.clear();
  mMergrReward = std::move(merges->rows);
  for (size_t k = 0; k < mMergrReward.size(); ++k) {
    mMergeOutput[static_cast<int>(k) + 1] = MergeOutputModel{ParseRewardsIn(mMergrReward[k].output, merges->Place(k, "output"))};
  }
}

const LevelConfigModel& LevelConfig::GetLevelConfigByLevel(int level) const {
  static const LevelConfigModel none;
  if (mLevelData.empty()) return none;
  int row = std::clamp(level, 1, static_cast<int>(mLevelData.size()));
  return mLevelData[static_cast<size_t>(row - 1)];
}

int LevelConfig::GetBrickRowByLevel() const {
  return GetLevelConfigByLevel(PlayerManager::Instance().mPlayerData.GetLevel()).brick_row;
}

int LevelConfig::GetMaxUsdByLevel(int level) const { return GetLevelConfigByLevel(level).max_usd; }

BigInteger LevelConfig::GetHealthByLevelAndStage(int level, int stage) const {
  std::string mini = GetLevelConfigByLevel(level).health_mini;
  std::string maxi = GetLevelConfigByLevel(level).health_max;
  const auto& special = GameConfig::Values().levelConfig;
  for (auto it = special.rbegin(); it != special.rend(); ++it) {
    if (it->Level != level) continue;
    if (stage >= 1 && static_cast<size_t>(stage) <= it->stageConfig.size()) {
      mini = it->stageConfig[static_cast<size_t>(stage - 1)].health_mini;
      maxi = it->stageConfig[static_cast<size_t>(stage - 1)].health_max;
    }
    break;  // the last entry of the level wins
  }
  BigInteger lo = ParseHealth(mini, "health_mini", level);
  BigInteger range = ParseHealth(maxi, "health_max", level) - lo;
  BigInteger extra;
  if (range <= 0) {
    if (range < 0) engine::Log::Warn("Level {}: health_max lies below health_mini", level);
  } else if (range < 2147483647) {
    extra = engine::Random::RangeInt(0, static_cast<int>(*range.ToInt64()));
  } else {
    extra = (range / 10000) * engine::Random::RangeInt(0, 10001);
  }
  BigInteger h = lo + extra;
  return h + (h * (stage - 1)) / 10;
}

BigInteger LevelConfig::GetBossHealthByLevel(int level) const {
  return ParseHealth(GetLevelConfigByLevel(level).boss, "boss", level);
}

const LevelOutputModel* LevelConfig::OutputOf(int level) const {
  if (!mLevelOutput.empty() && level > mLevelOutput.rbegin()->first) return &mLevelOutput.rbegin()->second;
  if (auto it = mLevelOutput.find(level); it != mLevelOutput.end()) return &it->second;
  engine::Log::Error("获取关卡奖励配置失败");
  return nullptr;
}

std::vector<LevelRewardModel> LevelConfig::GetStageReward(int level) const {
  const LevelOutputModel* row = OutputOf(level);
  return row ? row->stages : std::vector<LevelRewardModel>{};
}

std::vector<LevelRewardModel> LevelConfig::GetBossReward(int level) const {
  const LevelOutputModel* row = OutputOf(level);
  return row ? row->boss : std::vector<LevelRewardModel>{};
}

const MergeOutputModel* LevelConfig::GetMergeOutputModel(int level) const {
  auto it = mMergeOutput.find(level);
  return it == mMergeOutput.end() ? nullptr : &it->second;
}

std::pair<int, const MergeOutputModel*> LevelConfig::GetNextMergeOutputCoinsModel(int level) const {
  for (int l = level + 1; l <= PlayerManager::MaxLevel; ++l) {
    const MergeOutputModel* m = GetMergeOutputModel(l);
    if (!m) continue;
    for (const auto& r : m->output) {
      if (r.type == 1 && r.amount > 0.0f) return {l, m};
    }
  }
  return {-1, nullptr};
}
