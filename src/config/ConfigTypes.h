#pragma once
// Small records and enumerations shared by the tuning record and the tables.
#include <string>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/json/JsonMapper.h"

// Kinds of reward.
enum class ItemId : int { Chips = 0, Coins = 1, Keys = 2, Gems = 3, Tank = 4, Paypal = 5 };

template <>
struct CsvEnumNames<ItemId> {
  static constexpr std::pair<const char*, ItemId> values[] = {{"Chips", ItemId::Chips}, {"Coins", ItemId::Coins},
                                                              {"Keys", ItemId::Keys},   {"Gems", ItemId::Gems},
                                                              {"Tank", ItemId::Tank},   {"Paypal", ItemId::Paypal}};
};

// One rung of the combat challenge: bricks to destroy, dollars paid.
struct Combat {
  int number = 0;
  float reward = 0.0f;
};
ENGINE_JSON_RECORD(Combat, number, reward)

// One row of the check-in table.
struct CheckModel {
  int type = 0;
  double amount = 0.0;
  static void CsvFields(CsvFieldMap<CheckModel>& m) { m.Field("type", &CheckModel::type).Field("amount", &CheckModel::amount); }
};

// Per-stage brick health overrides of a special level.
struct SpStageConfigModel {
  int stage = 1;
  std::string health_mini = "1";
  std::string health_max = "4";
};
ENGINE_JSON_RECORD(SpStageConfigModel, stage, health_mini, health_max)

struct SpLevelConfigModel {
  int Level = 1;
  std::vector<SpStageConfigModel> stageConfig = std::vector<SpStageConfigModel>(4);
};
ENGINE_JSON_RECORD(SpLevelConfigModel, Level, stageConfig)
