#pragma once
// The elite bricks by merge level: which levels bring one, what it pays and how much health it has.
// Also the record of one waiting elite in the queue, saved as it is with the health it has left.
#include <string>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/json/JsonMapper.h"
#include "runtime/SingletonBase.h"
#include "tables/BattleTypes.h"

struct EliteModel {
  int index = 0;
  int level = 0;
  float coins = 0.0f;   // > 0: a cash elite
  float tokens = 0.0f;  // chips paid when coins is 0
  std::string health = "0";  // in the queue: the health still left

  BrickType GetType() const { return coins > 0.0f ? BrickType::Elite_1 : BrickType::Elite_2; }

  static void CsvFields(CsvFieldMap<EliteModel>& m) {
    m.Field("index", &EliteModel::index)
        .Field("level", &EliteModel::level)
        .Field("coins", &EliteModel::coins)
        .Field("tokens", &EliteModel::tokens)
        .Field("health", &EliteModel::health);
  }
};
ENGINE_JSON_RECORD(EliteModel, index, level, coins, tokens, health)

class EliteConfig : public SingletonBase<EliteConfig> {
 public:
  static inline std::vector<EliteModel> eliteList;

  // A missing or unreadable table leaves no elites: the game plays on without them.
  void Setup() override;
  // Reads the table's text; rows that cannot be paid or fought are left out with a line each.
  static void Load(std::string_view text, std::string_view file);
  // The first row of `level`, or -1.
  static int GetIndexByLevel(int level);
  // A copy of that row; callers check GetIndexByLevel first (a level without a row gives an empty elite).
  static EliteModel GetModelByIndex(int level);
};
