#pragma once
// One tank level in the store: how often it was bought (which drives its price) and whether it has
// been taken once for a video. Saved whole under "Tanks_Store_Config_" + level.
#include <functional>

#include "engine/json/JsonMapper.h"
#include "engine/math/BigInteger.h"

enum class StoreStatus : int { Buy = 0, Ads = 1, Show = 2, Lock = 3 };

struct StoreModel {
  // The highest `number` kept. Level 1 grows slowest (×1.07 a purchase) and costs about 10^60 at
  // this count, while fifteen level-60 tanks earn below 2·10^27 a second even offline, so a
  // century of play stays under 10^37: no player reaches it, and a damaged save cannot make one
  // price query raise 107 to the power of two billion.
  static constexpr int kMaxNumber = 2000;

  bool ads = false;
  int level = 1;
  int number = 1;  // one more than the purchases of this level

  // The last prices worked out, for the (level, number) they belong to. The shop and the bottom
  // bar ask every frame; the powers are computed again only after a purchase changes `number`.
  struct PriceCache {
    bool priced = false;
    int level = 0;
    int number = 0;
    engine::BigInteger price;
    bool based = false;
    int baseLevel = 0;
    engine::BigInteger basePrice;
  };
  mutable PriceCache priceCache;

  // The level a video buys now, as the store knows it: the top level to buy until it has been taken
  // once, then the shop challenge's. The store sets this when it is set up; unset, none is offered.
  static inline std::function<int()> adsLevelOfStore;

  static StoreModel CreateTank(int lv) { return StoreModel{false, lv, 1}; }
  // Level 1: 100 × 1.07 per purchase; level L: 1500 × 3.1^(L−2), × 1.175 per purchase, each factor
  // divided out exactly as written so prices match to the unit.
  const engine::BigInteger& GetPrice() const;
  // The price at the first purchase: the refund for recycling and the value shown while dragging.
  const engine::BigInteger& GetBasePrise() const;
  int GetAdsLevel() const;
  StoreStatus GetStatus() const;
};
ENGINE_JSON_RECORD(StoreModel, ads, level, number)
