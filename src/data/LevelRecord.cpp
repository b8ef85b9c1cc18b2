/*
 * Keeps a play counter and a reward flag in SaveStore for a level and stage pair. Taking a reward
 * passes through the play counter, then sets the flag and requests a commit.
 */
#include "data/LevelRecord.h"

#include <fmt/format.h>

#include <string>

#include "engine/store/SaveStore.h"

namespace {
// Level 1 stage 12 gives level_times_1_12, level 11 stage 2 gives level_times_11_2; the second
// underscore keeps them apart.
std::string TimesKey(int level, int stage) { return fmt::format("level_times_{}_{}", level, stage); }
std::string RewardKey(int level, int stage) { return fmt::format("level_reward_{}_{}", level, stage); }
}  // namespace

void LevelRecord::PlayLevelStage(int level, int stage) {
  const std::string key = TimesKey(level, stage);
  engine::SaveStore::SetInt(key, engine::SaveStore::GetInt(key, 0) + 1);
}

int LevelRecord::LevelStagePlayTimes(int level, int stage) { return engine::SaveStore::GetInt(TimesKey(level, stage), 0); }

void LevelRecord::LevelStageGetReward(int level, int stage) {
  PlayLevelStage(level, stage);
  engine::SaveStore::SetBool(RewardKey(level, stage), true);
  // The flag and the reward it paid reach the file in the same commit.
  engine::SaveStore::CommitSoon();
}

bool LevelRecord::LevelStageHaveReward(int level, int stage) {
  return engine::SaveStore::GetBool(RewardKey(level, stage), false);
}
