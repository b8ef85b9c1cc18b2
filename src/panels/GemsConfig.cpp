#include "panels/GemsConfig.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "play/Managers.h"
#include "tables/LevelConfig.h"
#include "util/GameTools.h"

using engine::SaveStore;

namespace {
size_t Index(int id) { return static_cast<size_t>(std::clamp(id, GemsConfig::kFirstId, GemsConfig::kLastId) - GemsConfig::kFirstId); }

engine::Random& WorldRandom() {
  static engine::Random outsideWorld;
  engine::World* world = engine::World::Current();
  return world ? world->random() : outsideWorld;
}

constexpr int kLevelsWithRewards = 60;
}  // namespace

int GemsConfig::GetTimesByID(int id) {
  // A count no game could have saved reads as none, so the price never shrinks below the first.
  const int times = SaveStore::GetInt("Gems_Get_" + std::to_string(id), 0);
  if (times < 0) {
    engine::Log::Warn("Gems_Get_{} holds {}, read as 0", id, times);
    return 0;
  }
  return times;
}

void GemsConfig::AddGetTimesByID(int id) { SaveStore::SetInt("Gems_Get_" + std::to_string(id), GetTimesByID(id) + 1); }

int GemsConfig::GetTotalByID(int id) {
  // 2^30 is out of reach; capping the shift keeps a tampered count from overflowing.
  const int times = std::min(GetTimesByID(id), 20);
  return kFirstExchange / 2 * (1 << (times + 1));
}

int GemsConfig::GetLimitByID(int id) { return cGemsLevelLimit[Index(id)] + 10 * std::min(GetTimesByID(id), 1000); }

float GemsConfig::GetRewardByID(int id) { return reward[Index(id)]; }

std::string GemsConfig::GetGemsNameByID(int id) { return gemsName[Index(id)]; }

bool GemsConfig::IsClaimable(int id) {
  return GameData::GetGemsCountByID(id) >= GetTotalByID(id) && Data().GetMergeLevel() >= GetLimitByID(id);
}

// The level tables never change while the game runs: counted once, on the first draw.
int GemsConfig::GetConfigGemsCountById(int id) {
  static std::optional<std::array<int, kLastId - kFirstId + 1>> counted;
  if (!IsGemId(id)) return 0;
  if (!counted) {
    if (!LevelConfig::HasInstance()) return 0;
    const LevelConfig& levels = LevelConfig::Instance();
    std::array<float, kLastId - kFirstId + 1> total{};
    for (int level = 1; level <= kLevelsWithRewards; ++level) {
      for (const LevelRewardModel& r : levels.GetStageReward(level)) {
        if (IsGemId(r.type)) total[Index(r.type)] += r.amount * 4.0f;
      }
      for (const LevelRewardModel& r : levels.GetBossReward(level)) {
        if (IsGemId(r.type)) total[Index(r.type)] += r.amount;
      }
    }
    counted.emplace();
    for (size_t i = 0; i < total.size(); ++i) (*counted)[i] = static_cast<int>(std::lround(total[i]));
  }
  return (*counted)[Index(id)];
}

int GemsConfig::GetRoomById(int id) {
  if (id < kFirstId || id >= kFirstId + kBoxColours) return 0;
  // A cap below the first exchange's price would fill the gems panel with a row that can never pay.
  const int cap = std::max(cGemsMaxCount[static_cast<size_t>(id - kFirstId)], kFirstExchange);
  return std::max(0, cap - GameData::GetGemsTotalByID(id) - GetConfigGemsCountById(id));
}

// A colour is closed once what the boxes gave plus what the levels give reaches its cap; both only
// grow, so testing each draw closes a colour for good just as a weight set to zero would.
int GemsConfig::GetOneGemsFromBox(engine::Random& random) {
  std::array<int, kBoxColours> weights = cGemsSpawnWeight;
  bool open = false;
  for (int i = 0; i < kBoxColours; ++i) {
    if (GetRoomById(kFirstId + i) <= 0) weights[static_cast<size_t>(i)] = 0;
    open = open || weights[static_cast<size_t>(i)] > 0;
  }
  if (!open) return 0;
  return kFirstId + GameTools::RandomWeight(weights, random);
}

int GemsConfig::GetOneGemsFromBox() { return GetOneGemsFromBox(WorldRandom()); }

int GemsConfig::GetGemsCountByID(int id) {
  if (id < kFirstId || id >= kFirstId + kBoxColours) return 0;
  // The last drop of a colour is cut to what its cap leaves, so no colour ever passes it.
  return std::min(cGemxBoxCount[static_cast<size_t>(id - kFirstId)], GetRoomById(id));
}

std::optional<PayPalCard> GemsConfig::GetOnePayPalCard(engine::Random& random) {
  const GameData& data = Data();
  const int opened = data.GetBoxTims();
  if (opened >= 0 && opened < static_cast<int>(paypalCardList.size())) {
    const PayPalCard fixed = paypalCardList[static_cast<size_t>(opened)];
    // The fixed drops alone stay below every limit; a save that already holds more gets only what fits.
    const int room = cardLimit[static_cast<size_t>(fixed.index - 1)] - data.GetPaypalCardByIndex(fixed.index);
    if (room <= 0) return std::nullopt;
    return PayPalCard{fixed.index, std::min(fixed.amount, room)};
  }
  int amount = random.Range(1, 3);
  std::array<int, 3> weights = cardWeight;
  bool any = false;
  for (int k = 1; k <= 3; ++k) {
    const int limit = cardLimit[static_cast<size_t>(k - 1)];
    const int held = data.GetPaypalCardByIndex(k);
    if (held >= limit) {
      weights[static_cast<size_t>(k - 1)] = 0;
      continue;
    }
    if (held == limit - 1) amount = 1;
    any = true;
  }
  if (!any) return std::nullopt;
  return PayPalCard{1 + GameTools::RandomWeight(weights, random), amount};
}

std::optional<PayPalCard> GemsConfig::GetOnePayPalCard() { return GetOnePayPalCard(WorldRandom()); }
