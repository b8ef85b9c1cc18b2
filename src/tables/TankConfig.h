#pragma once
// The tank table: name, damage, fire rate and gift-box level of each of the 60 levels.
#include <string>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/math/BigInteger.h"
#include "runtime/SingletonBase.h"

struct TankDataModel {
  int level = 0;
  std::string name;
  std::string damage = "0";  // decimal integer of any length: the damage of one shot
  std::string damageUI;
  double shootSpeed = 0.0;   // shots per second in a battle slot
  std::string shootSpeedUI;
  int box_level = 1;

  static void CsvFields(CsvFieldMap<TankDataModel>& m) {
    m.Field("level", &TankDataModel::level)
        .Field("name", &TankDataModel::name)
        .Field("damage", &TankDataModel::damage)
        .Field("damageUI", &TankDataModel::damageUI)
        .Field("shootSpeed", &TankDataModel::shootSpeed)
        .Field("shootSpeedUI", &TankDataModel::shootSpeedUI)
        .Field("box_level", &TankDataModel::box_level);
  }
};

class TankConfig : public SingletonBase<TankConfig> {
 public:
  std::vector<TankDataModel> mTankData;

  void Setup() override;
  // Row `level − 1`; any other level is an error answered with the first row.
  const TankDataModel& GetTankDataByLevel(int level) const;
  int GetAdsBoxLevel(int level) const;
  // The damage of one shot of `level`, parsed once at load.
  const engine::BigInteger& GetDamage(int level) const;
  // The damage of every tank on the grid, battle slots and bench alike.
  engine::BigInteger GetTotalDamage() const;

 private:
  std::vector<engine::BigInteger> damage_;
};
