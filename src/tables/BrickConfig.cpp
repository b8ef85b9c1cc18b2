#include "tables/BrickConfig.h"

#include <algorithm>
#include <cmath>

#include "data/LevelRecord.h"
#include "data/PlayerManager.h"
#include "util/GameTools.h"

const std::map<int, std::array<int, 2>> BrickConfig::cGridSpawnWeight = {
    {1, {100, 20}}, {2, {100, 15}}, {3, {100, 10}}, {4, {100, 5}}, {5, {100, 0}}};

const std::map<int, std::array<int, 2>> BrickConfig::cGoldRushSpawnWeight = {
    {1, {120, 80}}, {2, {100, 100}}, {3, {80, 120}}, {4, {40, 160}}, {5, {20, 180}}, {6, {200, 0}}};

int BrickConfig::GridWeightKey(float coins) {
  if (coins < 120.0f) return 1;
  if (coins < 140.0f) return 2;
  if (coins < 160.0f) return 3;
  if (coins <= 183.0f) return 4;
  return 5;
}

int BrickConfig::GoldRushWeightKey(float coins) {
  if (coins < 120.0f) return 1;
  if (coins < 140.0f) return 2;
  if (coins < 160.0f) return 3;
  if (coins < 180.0f) return 4;
  if (coins <= 184.0f) return 5;
  return 6;
}

int BrickConfig::UsdWeight(int base, int plays) {
  const double w = static_cast<double>(base);
  return std::max(0, static_cast<int>(std::ceil(w + ((static_cast<double>(plays) * -0.3) * w))));
}

BrickType BrickConfig::BrickWeightByCoins(int level, int stage) const {
  const int plays = LevelRecord::LevelStagePlayTimes(level, stage);
  std::array<int, 2> weights = cGridSpawnWeight.at(GridWeightKey(PlayerManager::Instance().mPlayerData.GetCoins()));
  weights[1] = UsdWeight(weights[1], plays);
  return GameTools::RandomWeight(weights) != 0 ? BrickType::USD_2 : BrickType::Normal_1;
}

int BrickConfig::GoldRushBrick() const {
  const std::array<int, 2>& weights =
      cGoldRushSpawnWeight.at(GoldRushWeightKey(PlayerManager::Instance().mPlayerData.GetCoins()));
  return GameTools::RandomWeight(weights) == 0 ? 2 : 1;
}
