#pragma once
// Per level and stage: how often the stage was played (failed or rewarded) and whether its stage
// reward was taken. Written to the save store at once.
class LevelRecord {
 public:
  static void PlayLevelStage(int level, int stage);
  static int LevelStagePlayTimes(int level, int stage);
  // Counts one play too, so a rewarded stage weighs like a played one.
  static void LevelStageGetReward(int level, int stage);
  static bool LevelStageHaveReward(int level, int stage);
};
