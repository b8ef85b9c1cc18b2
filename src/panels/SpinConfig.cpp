/*
 * Holds the wheel's two prize sets and picks the order of the next prize from the lifetime spin
 * count. Both choices switch at the same point, above 6 spins, so a drawn order belongs to the set
 * on the wheel.
 */
#include "panels/SpinConfig.h"

#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "play/Managers.h"
#include "util/GameTools.h"

const std::vector<SpinRewadModel>& SpinConfig::befor7RewardsConfig() {
  static const std::vector<SpinRewadModel> set{{kCash, 100, 1}, {kCash, 50, 2}, {kCash, 30, 3}, {kCash, 20, 4},
                                               {kCash, 10, 5},  {kCash, 5, 6},  {kCash, 2, 7},  {kCash, 1, 8}};
  return set;
}

const std::vector<SpinRewadModel>& SpinConfig::back7RewardsConfig() {
  static const std::vector<SpinRewadModel> set{{kCash, 5, 1},     {kCash, 2, 2},     {kCash, 1, 3},
                                               {kChips, 3000, 4}, {kChips, 5000, 5}, {kChips, 8000, 6},
                                               {kChips, 10000, 7}, {kTank, 1, 8}};
  return set;
}

const std::vector<SpinRewadModel>& SpinConfig::GetConfig() { return GetConfig(Data().SpinTimes()); }

const std::vector<SpinRewadModel>& SpinConfig::GetConfig(int spinTimes) {
  return spinTimes > 6 ? back7RewardsConfig() : befor7RewardsConfig();
}

int SpinConfig::GetOneRewardByTimes() {
  static engine::Random outsideWorld;
  engine::World* world = engine::World::Current();
  return GetOneRewardByTimes(Data().SpinTimes(), world ? world->random() : outsideWorld);
}

int SpinConfig::GetOneRewardByTimes(int spinTimes, engine::Random& random) {
  // The weights are indexed from 0 and orders start at 1. They sum to 67: order 4, 3000 chips, has
  // 30 of them, while the three cash prizes have none.
  if (spinTimes > 6) return 1 + GameTools::RandomWeight(back7Weight, random);
  // A corrupt negative count is read as a first spin.
  return befor7Order[static_cast<size_t>(spinTimes < 0 ? 0 : spinTimes)];
}
