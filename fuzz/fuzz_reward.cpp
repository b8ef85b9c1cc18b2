// A level's reward list as the stage, boss and merge tables hold it: "{0#5000},{1#0.5}".
#include <cmath>

#include "FuzzContext.h"
#include "tables/LevelConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string list(fuzz::Text(data, size));
  // Every reward kept can be paid: a finite amount, not below 0, and keys and gems counted in an int.
  for (const LevelRewardModel& r : LevelConfig::ParseRewards(list)) {
    const bool counted = r.type == 2 || r.type > 9;
    if (!std::isfinite(r.amount) || r.amount < 0.0f || (counted && r.amount >= 2147483648.0f)) __builtin_trap();
  }
  (void)LevelConfig::CheckReward(list);
  return 0;
}
