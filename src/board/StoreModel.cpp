#include "board/StoreModel.h"

#include "board/StoreManager.h"
#include "data/PlayerManager.h"

using engine::BigInteger;

namespace {
unsigned long Exp(int e) { return e > 0 ? static_cast<unsigned long>(e) : 0ul; }
}  // namespace

BigInteger StoreModel::GetPrice() const {
  const unsigned long n1 = Exp(number - 1);
  if (level <= 1) return BigInteger(100) * BigInteger::Pow(107, n1) / BigInteger::Pow(100, n1);
  const unsigned long l2 = Exp(level - 2);
  BigInteger bought = BigInteger(1500) * BigInteger::Pow(31, l2) * BigInteger::Pow(1175, n1) / BigInteger::Pow(1000, n1);
  return bought / BigInteger::Pow(10, l2);
}

BigInteger StoreModel::GetBasePrise() const {
  if (level <= 1) return 100;
  const unsigned long l2 = Exp(level - 2);
  return BigInteger(1500) * BigInteger::Pow(31, l2) / BigInteger::Pow(10, l2);
}

int StoreModel::GetAdsLevel() const {
  const int m = PlayerManager::Instance().mPlayerData.GetMaxBuyLevel();
  const StoreModel* top = StoreManager::Instance().GetStore(m);
  if (top && !top->ads) return m;
  return StoreManager::Instance().GetAdsLevel();
}

StoreStatus StoreModel::GetStatus() const {
  const GameData& d = PlayerManager::Instance().mPlayerData;
  if (GetAdsLevel() == level && level != 1) return StoreStatus::Ads;
  if (level == 1 || level <= d.GetMaxBuyLevel()) return StoreStatus::Buy;
  if (level <= d.GetMergeLevel()) return StoreStatus::Show;
  return StoreStatus::Lock;
}
