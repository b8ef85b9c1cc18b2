/*
 * Holds the whole record in memory with plain getters, while the setters carry the side effects.
 * The Add operations defined here only compute a new total and hand it to the matching setter, so
 * saving and announcing stay in one place. The initial values describe a new player, and
 * LoadPlayer returns a record with saved values put over them. The fields are public, but writing
 * one directly skips both the save key and the event.
 */
#pragma once
// The player's save record: currencies, the tank grid, progress and daily counters. Every change goes
// through these operations, which update memory, write the key at once when asked (`save`), and
// announce the change on the event bus. SavePlayer writes the whole record as one transaction.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"
#include "engine/math/BigInteger.h"

using engine::BigInteger;

// Chips are whole numbers of unlimited size, coins a float with fractions. Each is saved under its
// own key.
struct Balance {
  BigInteger chips;
  float coins = 0.0f;
};

// How many cards of each value the player holds, one counter per value.
struct PayPalCardList {
  int paypal2 = 0;
  int paypal5 = 0;
  int paypal10 = 0;
};

// A cash card in the gem and safe-box tables: index 1 = $2, 2 = $5, 3 = $10.
struct PayPalCard {
  // The same index that AddPaypalCard and GetPaypalCardByIndex take.
  int index = 1;
  int amount = 0;
};
ENGINE_JSON_RECORD(PayPalCard, index, amount)

class GameData {
 public:
  // LoadPlayer brings any saved grid to this size, and cell indexes run from 0 to 14.
  static constexpr int kCells = 15;
  static constexpr int kBattleCells = 5;  // cells 0-4 fight, the rest are the bench
  // Levels past the table's last row replay it; no player gets near this many.
  static constexpr int kMaxLevel = 9999;
  // Stages count from 1, so a saved stage outside 1 to 5 is put back to 1.
  static constexpr int kStages = 5;
  static constexpr bool is_save_any_time = false;

  // One level per cell, 0 for an empty cell and otherwise 1 to 60.
  std::vector<int> mTanks = DefaultTanks();
  // The same starting amount as LoadPlayer's fallback text; change both together.
  BigInteger mScore = 1000;
  Balance mBalance;
  PayPalCardList mPaypalCard;
  int mKey = 0;
  int mBoxTimes = 0;
  int mLevel = 1;
  int mStage = 1;
  // The highest level ever merged, which can exceed every tank now on the grid.
  int mMergeLevel = 1;
  // A time stamp in seconds; 0 when none was ever saved.
  int64_t mLast_quit_time = 0;
  bool mTaptic = true;
  bool mAudio = true;
  bool mGet_combat_show = true;
  // Grows only through AddDieCubes while combat challenges remain today, and is replaced outright
  // by SetDieCubes.
  int mDie_cubes = 0;
  int mGet_combat_times = 0;
  int mGet_combat_total_times = 0;
  int mGet_ads_times = 0;
  int mGet_score_times = 0;
  int mGet_tanks_times = 0;
  int mGet_level_up_times = 0;
  int mGet_box_times = 0;
  int mGoldRushTimes = 0;
  int mSpinTimes = 0;

  static std::vector<int> DefaultTanks();
  // Returns a new record and leaves any existing one alone, so the caller has to put it in place.
  static GameData LoadPlayer();
  void SavePlayer() const;

  // Currencies
  const BigInteger& GetSocre() const { return mScore; }
  void SetScore(const BigInteger& score, bool save);
  // `scale` and `smooth` do not affect the amount; they are passed on to the listeners of the
  // update event. The Set operations send false for both.
  void AddScore(const BigInteger& score, bool scale, bool smooth, bool save);
  const BigInteger& GetChips() const { return mBalance.chips; }
  void SetChips(const BigInteger& chip, bool save);
  void AddChips(const BigInteger& chip, bool scale, bool smooth, bool save);
  float GetCoins() const { return mBalance.coins; }
  void SetCoins(float coin, bool save);
  void AddCoins(float coin, bool scale, bool smooth, bool save);
  const Balance& GetBalance() const { return mBalance; }
  int GetKey() const { return mKey; }
  void SetKey(int key, bool save);
  void AddKey(int key, bool save) { SetKey(mKey + key, save); }
  // Spends one key and counts one opened box; with no key it does neither.
  void UseKey(bool save);
  int GetBoxTims() const { return mBoxTimes; }
  void AddPaypalCard(int index, int count);
  int GetPaypalCardByIndex(int index) const;
  // Static because gem counts are read from the save store on each call, not from this record.
  static int GetGemsCountByID(int id);
  static int GetGemsTotalByID(int id);
  void AddGesmByID(int id, int count, bool box);
  static int GetGemsGeted();
  // Must match the id range that GetGemsGeted walks, 10 to 20.
  static int GemsMax() { return 11; }

  // Tanks
  const std::vector<int>& GetTanks() const { return mTanks; }
  void SetTanks(const std::vector<int>& tanks, bool save);
  void AddTanks(int level, int index, bool save);
  void ChangeTanks(int i1, int i2, bool save);
  void RecycleTanks(int index, bool save);
  // False means that nothing changed: a cell outside the grid, unequal levels or a tank already at
  // the top level.
  bool MergeTanks(int i1, int i2, bool save);

  // Progress
  int GetMergeLevel() const { return mMergeLevel; }
  void SetMergeLevel(int level, bool save);
  // Called when the merge level rises; the tank store sets it to unlock its next rows.
  static inline std::function<void()> onMergeLevelRaised;
  // Four levels below the merge level, but at least 1: merge level 10 allows buying level 6, and
  // levels 1 to 5 all give 1.
  int GetMaxBuyLevel() const { return mMergeLevel - 4 > 1 ? mMergeLevel - 4 : 1; }
  int GetLevel() const { return mLevel; }
  void SetLevel(int level, bool save);
  int GetStage() const { return mStage; }
  void SetStage(int stage, bool save);
  int64_t GetLastQuitTime() const { return mLast_quit_time; }
  void SetLastQuitTime(int64_t time, bool save);
  bool GetTapTic() const { return mTaptic; }
  void SetTaptic(bool save);
  bool GetAudio() const { return mAudio; }
  void SetAudio(bool save);

  // Combat challenge
  bool GetCombatShow() const { return mGet_combat_show; }
  void SetCombatShow(bool show, bool save);
  int GetDieCubes() const { return mDie_cubes; }
  void SetDieCubes(int number, bool save);
  void AddDieCubes(int number, bool save);
  int GetCombatTimes() const { return mGet_combat_times; }
  void SetCombatTimes(int times, bool save);
  // Goes through SetCombatTimes so that the total is both kept and written in one place; the other
  // Add helpers below do the same.
  void AddCombatTimes(int times, bool save) { SetCombatTimes(mGet_combat_times + times, save); }
  int GetCombatTotalTimes() const { return mGet_combat_total_times; }
  void SetCombatTotalTimes(int times, bool save);
  void AddCombatTotalTimes(int times, bool save) { SetCombatTotalTimes(mGet_combat_total_times + times, save); }

  // Daily video counters
  int GetDailyAdsTimes() const { return mGet_ads_times; }
  // A rise also asks the save store to commit soon, so AddDailyAdsTimes with a positive count does
  // too.
  void SetDailyAdsTimes(int times, bool save);
  void AddDailyAdsTimes(int times, bool save) { SetDailyAdsTimes(mGet_ads_times + times, save); }
  int GetAdsBoxTimes() const { return mGet_box_times; }
  void SetAdsBoxTimes(int times, bool save);
  void AddGetAdsBoxTimes(int times, bool save) { SetAdsBoxTimes(mGet_box_times + times, save); }
  int GetAdsScoreTimes() const { return mGet_score_times; }
  void SetAdsScoreTimes(int times, bool save);
  void AddGetAdsScoreTimes(int times, bool save) { SetAdsScoreTimes(mGet_score_times + times, save); }
  int GetAdsTanksTimes() const { return mGet_tanks_times; }
  void SetAdsTanksTimes(int times, bool save);
  void AddGetAdsTanksTimes(int times, bool save) { SetAdsTanksTimes(mGet_tanks_times + times, save); }
  int GetAdsLevelUpTimes() const { return mGet_level_up_times; }
  void SetAdsLevelUpTimes(int times, bool save);
  void AddGetAdsLevelUpTimes(int times, bool save) { SetAdsLevelUpTimes(mGet_level_up_times + times, save); }

  int GoldRushTimes() const { return mGoldRushTimes; }
  // Writes its key at once, like SetGoldRushTimes and AddSpinTimes, hence no `save` parameter.
  void AddGoldRushTimes(int times);
  void SetGoldRushTimes(int times);
  int SpinTimes() const { return mSpinTimes; }
  void AddSpinTimes(int times);
};
