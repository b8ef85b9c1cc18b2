/*
 * Loads the tank table and answers lookups by level, with level 1 as the first row. Setup must run
 * before the lookups: it keeps the rows and, beside them, a list of their damages parsed once into
 * big integers. After a failed load both lists are empty, and each getter returns its fallback.
 */
#include "board/TankConfig.h"

#include "data/PlayerManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

void TankConfig::Setup() {
  mTankData.clear();
  damage_.clear();
  auto text = engine::Assets::ReadText("CSV/TankDataConfig.csv");
  if (!text) {
    engine::Log::Error(">>>>>Tanks Store Config 资源读取失败");
    return;
  }
  auto rows = CSVSerializer::Deserialize<TankDataModel>(*text, "CSV/TankDataConfig");
  if (!rows) return;
  mTankData = std::move(*rows);
  for (const auto& row : mTankData) {
    auto d = engine::BigInteger::TryParse(row.damage);
    if (!d) engine::Log::Error("Tank level {}: damage \"{}\" is not a number; it deals none", row.level, row.damage);
    // An unreadable damage still adds a zero, so damage_ keeps one entry per row and level - 1
    // indexes both lists.
    damage_.push_back(d.value_or(engine::BigInteger(0)));
  }
}

const TankDataModel& TankConfig::GetTankDataByLevel(int level) const {
  static const TankDataModel none;
  if (level >= 1 && level <= static_cast<int>(mTankData.size())) return mTankData[static_cast<size_t>(level - 1)];
  engine::Log::Error("获取坦克配置的数组越界了");
  return mTankData.empty() ? none : mTankData.front();
}

int TankConfig::GetAdsBoxLevel(int level) const {
  if (level >= 1 && level <= static_cast<int>(mTankData.size())) return mTankData[static_cast<size_t>(level - 1)].box_level;
  engine::Log::Error("获取坦克配置的数组越界了");
  return 0;
}

const engine::BigInteger& TankConfig::GetDamage(int level) const {
  static const engine::BigInteger zero;
  if (level >= 1 && level <= static_cast<int>(damage_.size())) return damage_[static_cast<size_t>(level - 1)];
  return zero;
}

engine::BigInteger TankConfig::GetTotalDamage() const {
  engine::BigInteger total;
  for (int level : PlayerManager::Instance().mPlayerData.GetTanks()) {
    // Entries of zero or less add nothing; levels 3, 0, 3 count the level-3 damage twice.
    if (level > 0) total += GetDamage(level);
  }
  return total;
}
