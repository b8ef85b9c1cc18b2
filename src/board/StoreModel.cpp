/*
 * Works out a level's prices in whole numbers and decides how the shop shows it. Both price
 * methods return references into the mutable cache, so a price held across a purchase changes at
 * the next query; copy it to keep it.
 */
#include "board/StoreModel.h"

#include <algorithm>

#include "data/PlayerManager.h"

using engine::BigInteger;

namespace {
// A negative exponent becomes 0, as the cast alone would make it huge.
unsigned long Exp(int e) { return e > 0 ? static_cast<unsigned long>(e) : 0ul; }
}  // namespace

const BigInteger& StoreModel::GetPrice() const {
  if (priceCache.priced && priceCache.level == level && priceCache.number == number) return priceCache.price;
  // A counter past the bound prices as the bound: the same out-of-reach price, in bounded time.
  const unsigned long n1 = Exp(std::min(number, kMaxNumber) - 1);
  if (level <= 1) {
    priceCache.price = BigInteger(100) * BigInteger::Pow(107, n1) / BigInteger::Pow(100, n1);
  } else {
    const unsigned long l2 = Exp(level - 2);
    // Level 3 after one purchase: 46500 × 1175 / 1000 gives 54637, then / 10 gives 5463. Each
    // division drops its fraction.
    BigInteger bought = BigInteger(1500) * BigInteger::Pow(31, l2) * BigInteger::Pow(1175, n1) / BigInteger::Pow(1000, n1);
    priceCache.price = bought / BigInteger::Pow(10, l2);
  }
  priceCache.priced = true;
  priceCache.level = level;
  priceCache.number = number;
  return priceCache.price;
}

const BigInteger& StoreModel::GetBasePrise() const {
  if (priceCache.based && priceCache.baseLevel == level) return priceCache.basePrice;
  if (level <= 1) {
    priceCache.basePrice = 100;
  } else {
    const unsigned long l2 = Exp(level - 2);
    priceCache.basePrice = BigInteger(1500) * BigInteger::Pow(31, l2) / BigInteger::Pow(10, l2);
  }
  priceCache.based = true;
  priceCache.baseLevel = level;
  return priceCache.basePrice;
}

int StoreModel::GetAdsLevel() const { return adsLevelOfStore ? adsLevelOfStore() : 0; }

StoreStatus StoreModel::GetStatus() const {
  const GameData& d = PlayerManager::Instance().mPlayerData;
  // Tested first, so the video level shows as Ads even when score could buy it.
  if (GetAdsLevel() == level && level != 1) return StoreStatus::Ads;
  if (level == 1 || level <= d.GetMaxBuyLevel()) return StoreStatus::Buy;
  if (level <= d.GetMergeLevel()) return StoreStatus::Show;
  return StoreStatus::Lock;
}
