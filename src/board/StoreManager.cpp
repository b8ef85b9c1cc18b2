#include "board/StoreManager.h"

#include <algorithm>

#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {
std::string Key(int level) { return "Tanks_Store_Config_" + std::to_string(level); }

// A store entry as saved, with room for values an int cannot hold: a damaged counter of 10^12
// must be bounded like any other, not make the whole entry unreadable and its level new again.
struct SavedEntry {
  bool ads = false;
  double level = 0;
  double number = 1;
};
ENGINE_JSON_RECORD(SavedEntry, ads, level, number)

// The entry of `level` from what was saved, mended where it cannot be true; each mend is named in
// one warning for the key.
StoreModel Mend(int level, const SavedEntry& saved) {
  StoreModel entry = StoreModel::CreateTank(level);
  entry.ads = saved.ads;
  std::string problems;
  auto note = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
  if (saved.level != level) note(fmt::format("level {} is not {}", saved.level, level));
  const double n = saved.number;
  if (!(n >= 1)) {
    // Too few purchases is the only mend that lowers a price, and it goes no lower than the first.
    note(fmt::format("purchase counter {} is below 1, kept at 1", n));
  } else if (n > StoreModel::kMaxNumber) {
    note(fmt::format("purchase counter {} is beyond what any player reaches, kept at {}", n, StoreModel::kMaxNumber));
    entry.number = StoreModel::kMaxNumber;
  } else {
    entry.number = static_cast<int>(n);
    if (entry.number != n) note(fmt::format("purchase counter {} is not a whole number, kept at {}", n, entry.number));
  }
  if (!problems.empty()) {
    engine::Log::Warn("Save key \"{}\" is damaged and mended: {}", Key(level), problems);
    // Held with the next commit, so the next start finds the mended entry and says nothing.
    engine::SaveStore::SetRecord(Key(level), entry);
  }
  return entry;
}
}  // namespace

void StoreManager::Setup() {
  GameData::onMergeLevelRaised = [] { StoreManager::Instance().LevelUp(); };
  StoreModel::adsLevelOfStore = [] {
    const int m = PlayerManager::Instance().mPlayerData.GetMaxBuyLevel();
    const StoreModel* top = StoreManager::Instance().GetStore(m);
    return top && !top->ads ? m : StoreManager::Instance().GetAdsLevel();
  };
  buy_more_times = engine::Random::RangeInt(6, 11);
  merge_more_times = engine::Random::RangeInt(6, 11);
  mTanksStore.clear();
  for (int level = 1; level <= kLevels; ++level) {
    mTanksStore.push_back(Mend(level, engine::SaveStore::GetRecord(Key(level), SavedEntry{false, double(level), 1})));
  }
}

StoreModel* StoreManager::GetStore(int level) {
  if (level <= 0 || level > static_cast<int>(mTanksStore.size())) return nullptr;
  StoreModel& entry = mTanksStore[static_cast<size_t>(level - 1)];
  return entry.level == level ? &entry : nullptr;
}

int StoreManager::GetAdsLevel() {
  GameController* gc = GameController::Instance();
  if (gc && gc->is_shop_ads && ads_level <= 0) {
    const int m = PlayerManager::Instance().mPlayerData.GetMaxBuyLevel();
    const int a = std::max(m - 2, 2);
    if (m >= a) ads_level = a == m ? a : engine::Random::RangeInt(a, m);
  }
  return ads_level;
}

void StoreManager::SaveStore(const StoreModel& tank) {
  engine::SaveStore::SetRecord(Key(tank.level), tank);
  // A purchase raises the price: the counter and the score it cost are committed together.
  engine::SaveStore::CommitSoon();
}

void StoreManager::RefreshStoreUI(int level) {
  // The shop listens and redraws that item; with no shop open nobody hears it.
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gRefreshStoreItem, level);
}

void StoreManager::RestAdsLevel(int index, StoreModel& store) {
  GameData& data = PlayerManager::Instance().mPlayerData;
  if (store.ads) data.AddGetAdsTanksTimes(1, false);
  ads_level = 0;
  store.ads = true;
  SaveStore(store);
  if (GameController* gc = GameController::Instance()) gc->ResetShopAdsChallenge();
  if (placeTank) placeTank(store.level, index, false);
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateFastBuy);
  RefreshStoreUI(store.level);
}

void StoreManager::BuyTank(int index, StoreModel& store, bool more) {
  GameData& data = PlayerManager::Instance().mPlayerData;
  const engine::BigInteger price = store.GetPrice();
  if (data.GetSocre() < price) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_score_notenough), 1.2f);
    return;
  }
  data.AddScore(-price, false, false, false);
  if (placeTank) placeTank(store.level, index, true);
  store.number = std::min(store.number + 1, StoreModel::kMaxNumber);
  SaveStore(store);
  RefreshStoreUI(store.level);
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateFastBuy);
  if (PlayerManager::Instance().mPlayerInfo.GetGuideIndex() > 8) {
    GuideManager::Instance().EndedGuide();
    if (checkBoardGuide) checkBoardGuide();
  }
  if (more) ShowBuyMoreLevelPanel(store.level, index);
}

void StoreManager::ShowBuyMoreLevelPanel(int level, int index) {
  GameController* gc = GameController::Instance();
  if (gc) ShowMoreLevelPanel(level, index, gc->buy_times, buy_more_times);
}

void StoreManager::ShowMergeMoreLevelPanel(int level, int index) {
  GameController* gc = GameController::Instance();
  if (gc) ShowMoreLevelPanel(level, index, gc->merge_times, merge_more_times);
}

void StoreManager::ShowMoreLevelPanel(int level, int index, int& times, int& threshold) {
  const GameData& data = PlayerManager::Instance().mPlayerData;
  if (data.GetMergeLevel() < 7) return;
  times += 1;
  const int m = data.GetMaxBuyLevel();
  const bool lowEnough = m <= 8 ? level <= m - 2 : level < m;
  if (times < threshold || !GameConfig::Values().IsAdsLevelUp() || !lowEnough) return;
  threshold = engine::Random::RangeInt(6, 11);
  times = 0;
  ShowPanel("MergeMorePanel", PanelArgs::Of(level, index));
}
