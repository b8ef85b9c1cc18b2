#pragma once
// The check-in calendar: fourteen days of cash or chips, the first week once and the second for ever.
#include <vector>

#include "config/CSVSerializer.h"
#include "runtime/SingletonBase.h"

struct CheckModel {
  int type = 0;        // 1: cash; anything else: chips
  double amount = 0;

  static void CsvFields(CsvFieldMap<CheckModel>& m) { m.Field("type", &CheckModel::type).Field("amount", &CheckModel::amount); }
};

class CheckInConfig : public SingletonBase<CheckInConfig> {
 public:
  std::vector<CheckModel> mCheckData;

  // A missing or unreadable table leaves an empty calendar: the panel then offers nothing.
  void Setup() override;
  void Load(std::string_view text, std::string_view file);
  // Row `day` (1-based), or null outside the table.
  const CheckModel* GetCheck(int day) const;
};
