/*
 * Loads, changes and saves the player's record. Loading passes numeric values through readers that
 * mend impossible ones, so the rest of the code can count on a full grid and on levels within
 * range. A typical setter goes through Persist, which updates memory and, if asked, the save key,
 * and then the bus is told, so listeners already read the new value. Gems are the exception: they
 * have no field here and live only in the save store.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/ranges.h>

#include "config/GameConfig.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "net/Platform.h"

using engine::SaveStore;

namespace {
// Shared by the grid check, the merge level's range and MergeTanks, which refuses to go beyond it.
constexpr int kMaxTankLevel = 60;

LM::EventCenter& Bus() { return LM::EventCenter::Get(LM::GameElement::Default); }

// Values no game could have saved are mended on load, each with one warning naming its key, and
// always towards less: a corrupt value never grants more than the save held.
void WarnMended(std::string_view key, const std::string& held, const std::string& mended) {
  engine::Log::Warn("Saved \"{}\" = {} is impossible; mended to {}", key, held, mended);
}

// Text that is no number gives the fallback, but a negative number gives 0: for "mScore", "abc"
// loads as 1000 and "-5" as 0.
BigInteger ReadAmount(const char* key, const char* fallback) {
  std::string text = SaveStore::GetString(key, fallback);
  auto v = BigInteger::TryParse(text);
  if (!v) {
    engine::Log::Error("Saved \"{}\" is not a number (\"{}\"); using {}", key, text, fallback);
    return BigInteger::Parse(fallback);
  }
  if (*v < 0) {
    WarnMended(key, text, "0");
    return 0;
  }
  return *v;
}

float ReadCoins(const char* key) {
  float v = SaveStore::GetFloat(key, 0.0f);
  // Infinity would pass the sign test alone, hence the check for finite values.
  if (std::isfinite(v) && v >= 0.0f) return v;
  WarnMended(key, fmt::format("{}", v), "0");
  return 0.0f;
}

// An int within [lo, hi]; values outside become `mended`.
int ReadInt(const char* key, int fallback, int lo, int hi, int mended) {
  // Read as 64 bits and checked before narrowing, so a value too big for an int is mended instead
  // of wrapping to another number.
  int64_t v = SaveStore::GetLong(key, fallback);
  if (v >= lo && v <= hi) return static_cast<int>(v);
  WarnMended(key, std::to_string(v), std::to_string(mended));
  return mended;
}

// A count: never negative.
int ReadCount(const char* key) { return ReadInt(key, 0, 0, std::numeric_limits<int>::max(), 0); }

// A grid of another size, or a level no tank can have, is mended rather than trusted: an impossible
// tank leaves its cell empty.
std::vector<int> SaneTanks(std::vector<int> tanks) {
  // The copy shows whether anything changed and supplies the old values for the warning.
  const std::vector<int> held = tanks;
  // Pads a short grid with empty cells and cuts a long one: 17 cells lose their last two. The code
  // that indexes the grid relies on exactly kCells entries.
  tanks.resize(GameData::kCells, 0);
  for (int& level : tanks) {
    if (level < 0 || level > kMaxTankLevel) level = 0;
  }
  if (tanks != held) WarnMended("mTanks", fmt::format("[{}]", fmt::join(held, ",")), fmt::format("[{}]", fmt::join(tanks, ",")));
  return tanks;
}

// A stamp of the past: none before 1970, none later than a day ahead (a clock put back an hour is
// not a fault, a quit time years ahead would stop offline rewards for good).
int64_t ReadQuitTime(const char* key, int64_t now) {
  int64_t v = SaveStore::GetLong(key, 0);
  if (v < 0) {
    WarnMended(key, std::to_string(v), "0");
    return 0;
  }
  // A stamp one hour ahead is kept; one 90000 seconds ahead becomes `now`.
  if (v > now + 86400) {
    WarnMended(key, std::to_string(v), fmt::format("now ({})", now));
    return now;
  }
  return v;
}

// One save key per field: every setter and SavePlayer write through these.
void Write(const char* key, int value) { SaveStore::SetInt(key, value); }
void Write(const char* key, int64_t value) { SaveStore::SetLong(key, value); }
void Write(const char* key, bool value) { SaveStore::SetBool(key, value); }
void Write(const char* key, float value) { SaveStore::SetFloat(key, value); }
// The buffer is one per thread, so two threads saving at once do not write into the same digits.
void Write(const char* key, const BigInteger& value) {
  static thread_local std::string digits;  // kept: the balances are saved every few seconds
  value.WriteTo(digits);
  SaveStore::SetString(key, digits);
}
void Write(const char* key, const std::vector<int>& value) { SaveStore::SetIntArray(key, value); }

// Sets a field and, when asked, writes its key at once.
template <class T, class V>
void Persist(T& field, V&& value, const char* key, bool save) {
  // The field is set first and then written from itself, so its own type, not that of the
  // argument, picks the Write overload and the key keeps one type.
  field = std::forward<V>(value);
  if (save) Write(key, field);
}

bool Valid(int index) { return index >= 0 && index < GameData::kCells; }
}  // namespace

// Two tanks of level 2 in the first and last battle cells. This is both the grid of a new record
// and the fallback when no grid is saved.
std::vector<int> GameData::DefaultTanks() {
  std::vector<int> t(kCells, 0);
  t[0] = 2;
  t[4] = 2;
  return t;
}

GameData GameData::LoadPlayer() {
  GameData d;
  // The grid comes first because the mended merge level below is taken from it.
  d.mTanks = SaneTanks(SaveStore::GetIntArray("mTanks", DefaultTanks()));
  d.mScore = ReadAmount("mScore", "1000");
  d.mBalance.chips = ReadAmount("Balance_Chips", "0");
  d.mBalance.coins = ReadCoins("Balance_Coins");
  d.mPaypalCard.paypal2 = ReadCount("Paypal_card_2");
  d.mPaypalCard.paypal5 = ReadCount("Paypal_card_5");
  d.mPaypalCard.paypal10 = ReadCount("Paypal_card_10");
  d.mKey = ReadCount("mKey");
  // The key is spelled differently from the field, as is "mGoldRushTims". UseKey writes under the
  // same spelling; changing it in one place would lose the count.
  d.mBoxTimes = ReadCount("mBoxTims");
  d.mLevel = ReadInt("User_Level", 1, 1, kMaxLevel, 1);
  d.mStage = ReadInt("User_Stage", 1, 1, kStages, 1);
  // The merge level is the highest tank ever merged; past the last level only the grid still tells.
  const int highestTank = std::max(1, *std::max_element(d.mTanks.begin(), d.mTanks.end()));
  // With level 12 the highest on the grid, a saved merge level of 75 becomes 12. An empty grid
  // gives 1, through the max above.
  d.mMergeLevel = ReadInt("mMergeLevel", 1, 1, kMaxTankLevel, highestTank);
  d.mLast_quit_time = ReadQuitTime("mLast_quit_time", TimeUtil::GetTimeStamp());
  d.mTaptic = SaveStore::GetBool("User_Taptic", true);
  d.mAudio = SaveStore::GetBool("User_Audio", true);
  d.mGet_combat_show = SaveStore::GetBool("mGet_combat_show", true);
  d.mDie_cubes = ReadCount("mDie_cubes");
  d.mGet_combat_times = ReadCount("mGet_combat_times");
  d.mGet_combat_total_times = ReadCount("mGet_combat_total_times");
  d.mGet_ads_times = ReadCount("mGet_ads_times");
  d.mGet_score_times = ReadCount("mGet_score_times");
  d.mGet_tanks_times = ReadCount("mGet_tanks_times");
  d.mGet_level_up_times = ReadCount("mGet_level_up_times");
  d.mGet_box_times = ReadCount("mGet_box_times");
  d.mGoldRushTimes = ReadCount("mGoldRushTims");
  d.mSpinTimes = ReadCount("mSpinTimes");
  return d;
}

// Paypal cards, opened boxes, gold rush and spin counts are absent because their own operations
// write them at once, whatever the caller's `save` habits. A new field needs either a line here or
// such a write of its own.
void GameData::SavePlayer() const {
  // Must stay a named local: it spans all the writes below and ends with the function.
  SaveStore::Batch batch;
  Write("mTanks", mTanks);
  Write("mScore", mScore);
  Write("Balance_Chips", mBalance.chips);
  Write("Balance_Coins", mBalance.coins);
  Write("mKey", mKey);
  Write("User_Level", mLevel);
  Write("User_Stage", mStage);
  Write("mMergeLevel", mMergeLevel);
  Write("mLast_quit_time", mLast_quit_time);
  Write("User_Taptic", mTaptic);
  Write("User_Audio", mAudio);
  Write("mGet_ads_times", mGet_ads_times);
  Write("mGet_box_times", mGet_box_times);
  Write("mGet_level_up_times", mGet_level_up_times);
  Write("mGet_score_times", mGet_score_times);
  Write("mGet_tanks_times", mGet_tanks_times);
  Write("mDie_cubes", mDie_cubes);
  Write("mGet_combat_times", mGet_combat_times);
  Write("mGet_combat_total_times", mGet_combat_total_times);
  Write("mGet_combat_show", mGet_combat_show);
}

// ---- currencies ----

void GameData::SetScore(const BigInteger& score, bool save) {
  Persist(mScore, score, "mScore", save);
  Bus().Dispatch(GEventConst::gUpdateScore, false, false);
}

void GameData::AddScore(const BigInteger& score, bool scale, bool smooth, bool save) {
  // Unlike SetScore this bypasses Persist, which would need a separate sum to assign.
  mScore += score;  // in place: a brick pays without allocating
  if (save) Write("mScore", mScore);
  Bus().Dispatch(GEventConst::gUpdateScore, scale, smooth);
}

void GameData::SetChips(const BigInteger& chip, bool save) {
  Persist(mBalance.chips, chip, "Balance_Chips", save);
  Bus().Dispatch(GEventConst::gUpdateChips, false, false);
}

void GameData::AddChips(const BigInteger& chip, bool scale, bool smooth, bool save) {
  // Reports each 50000 chips reached, and must run before the balance changes because `old` refers
  // to it. From 49990, adding 20 gives 50010 and sends "Token_get_1". A jump from 40000 to 160000
  // crosses three marks but sends one event, "Token_get_3".
  if (chip > 0) {
    const BigInteger& old = mBalance.chips;
    BigInteger reached = (old + chip) / 50000;
    if (reached != old / 50000) Platform::EventTrigger("Token_get_" + reached.ToString());
  }
  mBalance.chips += chip;  // in place: a brick pays without allocating
  if (save) Write("Balance_Chips", mBalance.chips);
  Bus().Dispatch(GEventConst::gUpdateChips, scale, smooth);
}

void GameData::SetCoins(float coin, bool save) {
  Persist(mBalance.coins, coin, "Balance_Coins", save);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
  Bus().Dispatch(GEventConst::gUpdateCoins, false, false);
}

// Reports when the whole tens change: 9.5 plus 1 gives 10.5, so the tens go from 0 to 1 and
// "Coin_get_1" is sent. As with SetCoins, the combat button is told as well as the coin display.
void GameData::AddCoins(float coin, bool scale, bool smooth, bool save) {
  if (coin > 0.0f) {
    float old = mBalance.coins;
    float now = old + coin;
    auto tens = [](float v) { return static_cast<long long>(std::floor(v)) / 10; };
    if (tens(now) != tens(old)) Platform::EventTrigger("Coin_get_" + std::to_string(static_cast<long long>(now / 10.0f)));
  }
  mBalance.coins += coin;
  if (save) Write("Balance_Coins", mBalance.coins);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
  Bus().Dispatch(GEventConst::gUpdateCoins, scale, smooth);
}

void GameData::SetKey(int key, bool save) {
  Persist(mKey, key, "mKey", save);
  Bus().Dispatch(GEventConst::gUpdateKeys);
}

void GameData::UseKey(bool save) {
  // Every opening checks for a key first; a call without one must not leave a debt of keys.
  if (mKey <= 0) {
    engine::Log::Warn("UseKey with {} keys: nothing spent", mKey);
    return;
  }
  SetKey(mKey - 1, save);
  mBoxTimes += 1;
  // Written even when `save` is false, since SavePlayer does not cover this key.
  Write("mBoxTims", mBoxTimes);
}

// Indexes 1, 2 and 3 pick the $2, $5 and $10 cards; any other index changes nothing.
// GetPaypalCardByIndex uses the same mapping and answers 0 for the rest.
void GameData::AddPaypalCard(int index, int count) {
  switch (index) {
    case 1: mPaypalCard.paypal2 += count; Write("Paypal_card_2", mPaypalCard.paypal2); break;
    case 2: mPaypalCard.paypal5 += count; Write("Paypal_card_5", mPaypalCard.paypal5); break;
    case 3: mPaypalCard.paypal10 += count; Write("Paypal_card_10", mPaypalCard.paypal10); break;
    default: break;
  }
}

int GameData::GetPaypalCardByIndex(int index) const {
  switch (index) {
    case 1: return mPaypalCard.paypal2;
    case 2: return mPaypalCard.paypal5;
    case 3: return mPaypalCard.paypal10;
    default: return 0;
  }
}

int GameData::GetGemsCountByID(int id) { return SaveStore::GetInt("User_Gems_" + std::to_string(id), 0); }
int GameData::GetGemsTotalByID(int id) { return SaveStore::GetInt("User_Total_Gems_" + std::to_string(id), 0); }

// `count` may be negative to take gems away. The lifetime total rises only for gems from a box and
// never falls here, so it can differ from the number held.
void GameData::AddGesmByID(int id, int count, bool box) {
  SaveStore::SetInt("User_Gems_" + std::to_string(id), GetGemsCountByID(id) + count);
  Bus().Dispatch(GEventConst::gUpdateGemsRp);
  if (box && count >= 0) SaveStore::SetInt("User_Total_Gems_" + std::to_string(id), GetGemsTotalByID(id) + count);
}

int GameData::GetGemsGeted() {
  int owned = 0;
  // Ids 10 to 20 inclusive make the 11 kinds that GemsMax reports. A kind counts only while at
  // least one is held, so using up the last one lowers the result.
  for (int id = 10; id <= 20; ++id) {
    if (GetGemsCountByID(id) > 0) ++owned;
  }
  return owned;
}

// ---- tanks ----

void GameData::SetTanks(const std::vector<int>& tanks, bool save) {
  Persist(mTanks, tanks, "mTanks", save);
}

// A cell outside the grid changes nothing, yet the grid is still written when `save` is set;
// ChangeTanks and RecycleTanks behave alike. Passing mTanks to SetTanks assigns it to itself,
// which is harmless and leaves only the write.
void GameData::AddTanks(int level, int index, bool save) {
  if (Valid(index)) mTanks[static_cast<size_t>(index)] = level;
  SetTanks(mTanks, save);
}

void GameData::ChangeTanks(int i1, int i2, bool save) {
  if (Valid(i1) && Valid(i2)) std::swap(mTanks[static_cast<size_t>(i1)], mTanks[static_cast<size_t>(i2)]);
  SetTanks(mTanks, save);
}

void GameData::RecycleTanks(int index, bool save) {
  if (Valid(index)) mTanks[static_cast<size_t>(index)] = 0;
  SetTanks(mTanks, save);
}

// The merged tank stays in `i2` and `i1` becomes empty: two tanks of level 3 in cells 6 and 2
// leave cell 6 empty and cell 2 at level 4. The merge level is not touched here; the caller raises
// it through SetMergeLevel.
bool GameData::MergeTanks(int i1, int i2, bool save) {
  if (!Valid(i1) || !Valid(i2)) {
    engine::Log::Error("Merge of cells {} and {} outside the grid refused", i1, i2);
    return false;
  }
  if (mTanks[static_cast<size_t>(i1)] != mTanks[static_cast<size_t>(i2)]) {
    engine::Log::Info(">>>>>合成失败，合成的坦克等级不相等");
    return false;
  }
  if (mTanks[static_cast<size_t>(i2)] < kMaxTankLevel) {
    mTanks[static_cast<size_t>(i1)] = 0;
    mTanks[static_cast<size_t>(i2)] += 1;
    SetTanks(mTanks, save);
    return true;
  }
  engine::Log::Info(">>>>>合成失败，坦克已是最高等级");
  return false;
}

// ---- progress ----

void GameData::SetMergeLevel(int level, bool save) {
  // Compared before Persist overwrites the old level. The callback runs after it, so it can
  // already read the new level.
  const bool raised = level > mMergeLevel;
  Persist(mMergeLevel, level, "mMergeLevel", save);
  if (raised) {
    if (onMergeLevelRaised) onMergeLevelRaised();
    SaveStore::CommitSoon();
  }
}

void GameData::SetLevel(int level, bool save) {
  const bool changed = level != mLevel;
  Persist(mLevel, level, "User_Level", save);
  if (changed) SaveStore::CommitSoon();
}

void GameData::SetStage(int stage, bool save) {
  Persist(mStage, stage, "User_Stage", save);
}

void GameData::SetLastQuitTime(int64_t time, bool save) {
  Persist(mLast_quit_time, time, "mLast_quit_time", save);
}

// Flips the setting rather than setting it; the argument only says whether to save. SetAudio does
// the same.
void GameData::SetTaptic(bool save) {
  Persist(mTaptic, !mTaptic, "User_Taptic", save);
}

void GameData::SetAudio(bool save) {
  Persist(mAudio, !mAudio, "User_Audio", save);
}

void GameData::SetCombatShow(bool show, bool save) {
  Persist(mGet_combat_show, show, "mGet_combat_show", save);
}

void GameData::SetDieCubes(int number, bool save) {
  Persist(mDie_cubes, number, "mDie_cubes", save);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
}

void GameData::AddDieCubes(int number, bool save) {
  // Bricks stop counting once the day's combat limit is reached, 3 by default.
  if (mGet_combat_times < GameConfig::Values().get_combat_times) SetDieCubes(mDie_cubes + number, save);
}

void GameData::SetCombatTimes(int times, bool save) {
  Persist(mGet_combat_times, times, "mGet_combat_times", save);
}

void GameData::SetCombatTotalTimes(int times, bool save) {
  Persist(mGet_combat_total_times, times, "mGet_combat_total_times", save);
}

void GameData::SetDailyAdsTimes(int times, bool save) {
  // One more video today means one was paid for: that reward must survive a crash.
  if (times > mGet_ads_times) SaveStore::CommitSoon();
  Persist(mGet_ads_times, times, "mGet_ads_times", save);
}

void GameData::SetAdsBoxTimes(int times, bool save) {
  Persist(mGet_box_times, times, "mGet_box_times", save);
}

void GameData::SetAdsScoreTimes(int times, bool save) {
  Persist(mGet_score_times, times, "mGet_score_times", save);
}

void GameData::SetAdsTanksTimes(int times, bool save) {
  Persist(mGet_tanks_times, times, "mGet_tanks_times", save);
}

void GameData::SetAdsLevelUpTimes(int times, bool save) {
  Persist(mGet_level_up_times, times, "mGet_level_up_times", save);
}

// Takes no `save` flag: this and the spin count are written on each change, because SavePlayer
// leaves them out.
void GameData::AddGoldRushTimes(int times) {
  mGoldRushTimes += times;
  Write("mGoldRushTims", mGoldRushTimes);
}

void GameData::SetGoldRushTimes(int times) {
  mGoldRushTimes = times;
  Write("mGoldRushTims", mGoldRushTimes);
}

void GameData::AddSpinTimes(int times) {
  mSpinTimes += times;
  Write("mSpinTimes", mSpinTimes);
}
