#pragma once
// The tank store: one entry per level with its purchase count and video flag, the level offered for
// a video during the shop challenge, and the offers of more levels after purchases and merges.
#include <functional>
#include <vector>

#include "board/StoreModel.h"
#include "runtime/SingletonBase.h"

class StoreManager : public SingletonBase<StoreManager> {
 public:
  static constexpr int kLevels = 60;

  std::vector<StoreModel> mTanksStore;
  int ads_level = 0;
  int buy_more_times = 6;
  int merge_more_times = 6;

  // The merge board sets these when it wakes: a tank bought or taken for a video arrives in its cell
  // (animated or not), and a purchase past the guided steps checks the board's hints. Unset, nothing
  // arrives and nothing is checked.
  static inline std::function<void(int level, int index, bool isAni)> placeTank;
  static inline std::function<void()> checkBoardGuide;

  void Setup() override;
  // The entry of that level, or nullptr for a level outside the store.
  StoreModel* GetStore(int level);
  int GetAdsLevel();
  void SaveStore(const StoreModel& tank);
  // Refreshes the shop's item of that level (−1: all) when the shop exists.
  void RefreshStoreUI(int level);
  void LevelUp() { RefreshStoreUI(-1); }

  // A level taken for a video: the tank arrives in cell `index` without ceremony.
  void RestAdsLevel(int index, StoreModel& store);
  // A purchase for score into cell `index`; with `more`, it may be followed by an offer of more levels.
  void BuyTank(int index, StoreModel& store, bool more);
  void ShowBuyMoreLevelPanel(int level, int index);
  void ShowMergeMoreLevelPanel(int level, int index);

 private:
  // Counts one purchase or merge in `times`; every `threshold`-th opens the offer of more levels.
  void ShowMoreLevelPanel(int level, int index, int& times, int& threshold);
};
