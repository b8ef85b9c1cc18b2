// A level's reward list as the stage, boss and merge tables hold it: "{0#5000},{1#0.5}".
#include "FuzzContext.h"
#include "battle/LevelConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string list(fuzz::Text(data, size));
  for (const LevelRewardModel& r : LevelConfig::ParseRewards(list)) (void)r;
  (void)LevelConfig::CheckReward(list);
  return 0;
}
