#pragma once
// One tank level in the store: how often it was bought (which drives its price) and whether it has
// been taken once for a video. Saved whole under "Tanks_Store_Config_" + level.
#include "engine/json/JsonMapper.h"
#include "engine/math/BigInteger.h"

enum class StoreStatus : int { Buy = 0, Ads = 1, Show = 2, Lock = 3 };

struct StoreModel {
  bool ads = false;
  int level = 1;
  int number = 1;  // one more than the purchases of this level

  static StoreModel CreateTank(int lv) { return StoreModel{false, lv, 1}; }
  // Level 1: 100 × 1.07 per purchase; level L: 1500 × 3.1^(L−2), × 1.175 per purchase, each factor
  // divided out exactly as written so prices match to the unit.
  engine::BigInteger GetPrice() const;
  // The price at the first purchase: the refund for recycling and the value shown while dragging.
  engine::BigInteger GetBasePrise() const;
  int GetAdsLevel() const;
  StoreStatus GetStatus() const;
};
ENGINE_JSON_RECORD(StoreModel, ads, level, number)
