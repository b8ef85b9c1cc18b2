#pragma once
// The tank store: one entry per level with its purchase count and video flag, the level offered for
// a video during the shop challenge, and the offers of more levels after purchases and merges.
#include <vector>

#include "app/SingletonBase.h"
#include "board/StoreModel.h"

class StoreManager : public SingletonBase<StoreManager> {
 public:
  static constexpr int kLevels = 60;

  std::vector<StoreModel> mTanksStore;
  int ads_level = 0;
  int buy_more_times = 6;
  int merge_more_times = 6;

  void Setup() override;
  // The entry of that level, or nullptr for a level outside the store.
  StoreModel* GetStore(int level);
  int GetAdsLevel();
  void SaveStore(const StoreModel& tank);
  // Refreshes the shop's item of that level (−1: all) when the shop exists.
  void RefreshStoreUI(int level);
  void LevelUp() { RefreshStoreUI(-1); }
};
