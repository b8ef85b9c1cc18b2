#include "tables/TankConfig.h"

#include <cmath>

#include "config/StartupTable.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"

void TankConfig::Setup() {
  mTankData.clear();
  damage_.clear();
  auto table = LoadStartupTable<TankDataModel>("CSV/TankDataConfig", ">>>>>Tanks Store Config 资源读取失败");
  if (!table) return;
  // Rows are found by position and every level is bought, merged and fired: a table with a level
  // missing or out of place, or a tank that cannot fire, leaves no sensible tank to fall back on.
  if (table->rows.size() < static_cast<size_t>(PlayerManager::MaxLevel)) {
    engine::Application::FailStartup(fmt::format("{}: {} tank levels, {} are needed", table->file, table->rows.size(),
                                                 PlayerManager::MaxLevel));
    return;
  }
  std::vector<engine::BigInteger> damage;
  for (size_t k = 0; k < table->rows.size(); ++k) {
    const TankDataModel& row = table->rows[k];
    std::string fault;
    if (row.level != static_cast<int>(k) + 1) {
      fault = fmt::format("{}: level {} where {} belongs", table->Place(k, "level"), row.level, k + 1);
    } else if (!(row.shootSpeed > 0.0) || !std::isfinite(row.shootSpeed)) {
      fault = fmt::format("{}: {} is not a rate above 0", table->Place(k, "shootSpeed"), row.shootSpeed);
    } else if (row.box_level < 1 || row.box_level > PlayerManager::MaxLevel) {
      fault = fmt::format("{}: {} is not a tank level", table->Place(k, "box_level"), row.box_level);
    }
    auto d = engine::BigInteger::TryParse(row.damage);
    if (fault.empty() && (!d || *d < 1)) {
      fault = fmt::format("{}: \"{}\" is not a whole number above 0", table->Place(k, "damage"), row.damage);
    }
    if (!fault.empty()) {
      engine::Application::FailStartup(fault);
      return;
    }
    damage.push_back(std::move(*d));
  }
  mTankData = std::move(table->rows);
  damage_ = std::move(damage);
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
    if (level > 0) total += GetDamage(level);
  }
  return total;
}
