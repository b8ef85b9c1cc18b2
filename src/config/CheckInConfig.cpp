#include "config/CheckInConfig.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

void CheckInConfig::Setup() {
  mCheckData.clear();
  auto text = engine::Assets::ReadText("CSV/CheckInConfig.csv");
  if (!text) {
    engine::Log::Error(">>>>>签到配置资源读取失败");
    return;
  }
  Load(*text, "CSV/CheckInConfig.csv");
}

void CheckInConfig::Load(std::string_view text, std::string_view file) {
  mCheckData.clear();
  auto rows = CSVSerializer::Deserialize<CheckModel>(text, file);
  if (!rows) return;
  for (size_t k = 0; k < rows->size(); ++k) {
    CheckModel& row = (*rows)[k];
    // A day that cannot be paid still holds its place, so the days after it keep their numbers.
    // Chips are paid as a 64-bit whole number.
    if (!std::isfinite(row.amount) || row.amount < 0 || row.amount >= std::ldexp(1.0, 63)) {
      engine::Log::Error("{} row {}: check-in amount {} is not a usable amount; that day pays 0", file, k + 2, row.amount);
      row.amount = 0;
    }
    mCheckData.push_back(row);
  }
  if (mCheckData.size() < 14) engine::Log::Warn("{}: {} check-in days, 14 expected", file, mCheckData.size());
}

const CheckModel* CheckInConfig::GetCheck(int day) const {
  if (day <= 0 || day > static_cast<int>(mCheckData.size())) return nullptr;
  return &mCheckData[static_cast<size_t>(day - 1)];
}
