#include "tables/EliteConfig.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/BigInteger.h"

void EliteConfig::Setup() {
  eliteList.clear();
  auto text = engine::Assets::ReadText("CSV/EliteConfig.csv");
  if (!text) {
    engine::Log::Error(">>>>>精英怪配置资源读取失败");
    return;
  }
  Load(*text, "CSV/EliteConfig.csv");
}

void EliteConfig::Load(std::string_view text, std::string_view file) {
  eliteList.clear();
  auto rows = CSVSerializer::Deserialize<EliteModel>(text, file);
  if (!rows) return;
  for (size_t k = 0; k < rows->size(); ++k) {
    EliteModel& row = (*rows)[k];
    const size_t line = k + 2;  // the header is line 1
    auto health = engine::BigInteger::TryParse(row.health);
    if (!health || *health <= 0) {
      engine::Log::Error("{} row {}: elite health \"{}\" is no positive whole number; the row is left out", file,
                         line, row.health);
      continue;
    }
    row.health = health->ToString();
    if (!(row.coins >= 0.0f) || !(row.tokens >= 0.0f) || !std::isfinite(row.coins) || !std::isfinite(row.tokens)) {
      engine::Log::Error("{} row {}: elite prize coins {} tokens {} is not a usable amount; the row is left out",
                         file, line, row.coins, row.tokens);
      continue;
    }
    // The chip prize travels as a float and is paid as a whole number.
    if (row.coins <= 0.0f && row.tokens != std::floor(row.tokens)) {
      engine::Log::Warn("{} row {}: elite chips {} is not whole; {} paid", file, line, row.tokens, std::floor(row.tokens));
      row.tokens = std::floor(row.tokens);
    }
    eliteList.push_back(std::move(row));
  }
}

int EliteConfig::GetIndexByLevel(int level) {
  for (size_t i = 0; i < eliteList.size(); ++i) {
    if (eliteList[i].level == level) return static_cast<int>(i);
  }
  return -1;
}

EliteModel EliteConfig::GetModelByIndex(int level) {
  const int i = GetIndexByLevel(level);
  if (i < 0) return EliteModel{};
  const EliteModel& row = eliteList[static_cast<size_t>(i)];
  EliteModel copy;
  copy.coins = row.coins;
  copy.tokens = row.tokens;
  copy.level = row.level;
  copy.health = row.health;
  copy.index = row.index;
  return copy;
}
