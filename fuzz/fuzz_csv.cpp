// The CSV tables through their own loaders: the first byte picks the table, the rest is its file. The
// start-up tables are read from a folder searched before the shipped assets, as a player's damaged
// copy would be; the tables that have a text loader get the text directly. What a loader keeps is
// then asked for as the game asks.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzContext.h"
#include "config/CheckInConfig.h"
#include "engine/core/Assets.h"
#include "locale/LocalManager.h"
#include "tables/EliteConfig.h"
#include "tables/LevelConfig.h"
#include "tables/TankConfig.h"

namespace {
std::filesystem::path folder;

constexpr const char* kTables[] = {"TankDataConfig", "LevelConfig", "OutputLevelConfig", "OutputMergeConfig",
                                   "EliteConfig", "CheckInConfig", "Language"};
constexpr size_t kTableCount = std::size(kTables);
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::World();
  folder = std::filesystem::temp_directory_path() / ("bb-fuzz-csv-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "CSV");
  std::atexit([] { std::filesystem::remove_all(folder); });
  std::vector<std::string> roots = {folder.string()};
  for (const std::string& root : engine::Assets::Roots()) roots.push_back(root);
  engine::Assets::SetRoots(std::move(roots));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t table = data[0] % kTableCount;
  const std::string file = std::string("CSV/") + kTables[table] + ".csv";
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  fuzz::ClearStartupFailure();
  if (table <= 3 || table == 6) {
    const std::filesystem::path path = folder / file;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (table == 0) {
      TankConfig& tanks = TankConfig::Instance();
      tanks.Setup();
      for (int level : {0, 1, 30, 60, 61}) {
        (void)tanks.GetTankDataByLevel(level);
        (void)tanks.GetAdsBoxLevel(level);
        (void)tanks.GetDamage(level);
      }
    } else if (table == 6) {
      LocalManager& locale = LocalManager::Instance();
      locale.Setup();
      (void)locale.LocalText("string_ok");
    } else {
      LevelConfig& levels = LevelConfig::Instance();
      levels.Setup();
      for (int level : {0, 1, 2, 50, 1000}) {
        for (int stage = 0; stage <= 5; ++stage) (void)levels.GetHealthByLevelAndStage(level, stage);
        (void)levels.GetBossHealthByLevel(level);
        (void)levels.GetMaxUsdByLevel(level);
        (void)levels.GetStageReward(level);
        (void)levels.GetBossReward(level);
        (void)levels.GetNextMergeOutputCoinsModel(level);
      }
    }
    std::filesystem::remove(path);
  } else if (table == 4) {
    EliteConfig::Load(text, file);
    for (int level = 0; level <= 60; ++level) (void)EliteConfig::GetModelByIndex(level).GetType();
  } else {
    CheckInConfig& checkIn = CheckInConfig::Instance();
    checkIn.Load(text, file);
    // Each day kept can be paid: cash as a float, chips as a 64-bit whole number.
    for (int day = 0; day <= 15; ++day) {
      const CheckModel* check = checkIn.GetCheck(day);
      if (check && !(check->amount >= 0 && check->amount < std::ldexp(1.0, 63))) __builtin_trap();
    }
  }
  fuzz::ClearStartupFailure();
  return 0;
}
