#include "board/StoreManager.h"

#include <algorithm>

#include "app/GameController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SaveStore.h"

namespace {
std::string Key(int level) { return "Tanks_Store_Config_" + std::to_string(level); }
}  // namespace

void StoreManager::Setup() {
  buy_more_times = engine::Random::RangeInt(6, 11);
  merge_more_times = engine::Random::RangeInt(6, 11);
  mTanksStore.clear();
  for (int level = 1; level <= kLevels; ++level) {
    StoreModel entry = engine::SaveStore::GetRecord(Key(level), StoreModel::CreateTank(level));
    if (entry.level != level || entry.number < 1) {
      // A damaged entry keeps what can be trusted: its purchases, never below the first.
      engine::Log::Warn("Store entry of level {} was damaged and is mended", level);
      entry.level = level;
      entry.number = std::max(entry.number, 1);
    }
    mTanksStore.push_back(entry);
  }
}

StoreModel* StoreManager::GetStore(int level) {
  if (level <= 0 || level > static_cast<int>(mTanksStore.size())) return nullptr;
  StoreModel& entry = mTanksStore[static_cast<size_t>(level - 1)];
  return entry.level == level ? &entry : nullptr;
}

int StoreManager::GetAdsLevel() {
  GameController* gc = GameController::Instance();
  if (gc && gc->is_shop_ads && ads_level <= 0) {
    const int m = PlayerManager::Instance().mPlayerData.GetMaxBuyLevel();
    const int a = std::max(m - 2, 2);
    if (m >= a) ads_level = a == m ? a : engine::Random::RangeInt(a, m);
  }
  return ads_level;
}

void StoreManager::SaveStore(const StoreModel& tank) { engine::SaveStore::SetRecord(Key(tank.level), tank); }

void StoreManager::RefreshStoreUI(int /*level*/) {
  // Only the shop panel shows store entries, and this build has none yet: there is nothing to refresh.
}
