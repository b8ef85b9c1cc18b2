#include "data/GameData.h"

#include <algorithm>
#include <cmath>

#include "board/StoreManager.h"
#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "net/Platform.h"

using engine::SaveStore;

namespace {
constexpr int kMaxTankLevel = 60;

LM::EventCenter& Bus() { return LM::EventCenter::Get(LM::GameElement::Default); }

BigInteger ReadBig(const char* key, const char* fallback) {
  std::string text = SaveStore::GetString(key, fallback);
  if (auto v = BigInteger::TryParse(text)) return *v;
  engine::Log::Error("Saved \"{}\" is not a number (\"{}\"); using {}", key, text, fallback);
  return BigInteger::Parse(fallback);
}

// A grid of another size, or a level no tank can have, is mended rather than trusted.
std::vector<int> SaneTanks(std::vector<int> tanks) {
  if (tanks.size() != GameData::kCells) {
    engine::Log::Error("Saved tank grid has {} cells instead of {}; it is mended", tanks.size(), GameData::kCells);
    tanks.resize(GameData::kCells, 0);
  }
  for (int& level : tanks) {
    if (level < 0 || level > kMaxTankLevel) {
      engine::Log::Error("Saved tank level {} is impossible; the cell is mended", level);
      level = std::clamp(level, 0, kMaxTankLevel);
    }
  }
  return tanks;
}

bool Valid(int index) { return index >= 0 && index < GameData::kCells; }
}  // namespace

std::vector<int> GameData::DefaultTanks() {
  std::vector<int> t(kCells, 0);
  t[0] = 2;
  t[4] = 2;
  return t;
}

GameData GameData::LoadPlayer() {
  GameData d;
  d.mTanks = SaneTanks(SaveStore::GetIntArray("mTanks", DefaultTanks()));
  d.mScore = ReadBig("mScore", "1000");
  d.mBalance.chips = ReadBig("Balance_Chips", "0");
  d.mBalance.coins = SaveStore::GetFloat("Balance_Coins", 0.0f);
  d.mPaypalCard.paypal2 = SaveStore::GetInt("Paypal_card_2", 0);
  d.mPaypalCard.paypal5 = SaveStore::GetInt("Paypal_card_5", 0);
  d.mPaypalCard.paypal10 = SaveStore::GetInt("Paypal_card_10", 0);
  d.mKey = SaveStore::GetInt("mKey", 0);
  d.mBoxTimes = SaveStore::GetInt("mBoxTims", 0);
  d.mLevel = SaveStore::GetInt("User_Level", 1);
  d.mStage = SaveStore::GetInt("User_Stage", 1);
  d.mMergeLevel = SaveStore::GetInt("mMergeLevel", 1);
  d.mLast_quit_time = SaveStore::GetInt("mLast_quit_time", 0);
  d.mTaptic = SaveStore::GetBool("User_Taptic", true);
  d.mAudio = SaveStore::GetBool("User_Audio", true);
  d.mGet_combat_show = SaveStore::GetBool("mGet_combat_show", true);
  d.mDie_cubes = SaveStore::GetInt("mDie_cubes", 0);
  d.mGet_combat_times = SaveStore::GetInt("mGet_combat_times", 0);
  d.mGet_combat_total_times = SaveStore::GetInt("mGet_combat_total_times", 0);
  d.mGet_ads_times = SaveStore::GetInt("mGet_ads_times", 0);
  d.mGet_score_times = SaveStore::GetInt("mGet_score_times", 0);
  d.mGet_tanks_times = SaveStore::GetInt("mGet_tanks_times", 0);
  d.mGet_level_up_times = SaveStore::GetInt("mGet_level_up_times", 0);
  d.mGet_box_times = SaveStore::GetInt("mGet_box_times", 0);
  d.mGoldRushTimes = SaveStore::GetInt("mGoldRushTims", 0);
  d.mSpinTimes = SaveStore::GetInt("mSpinTimes", 0);
  return d;
}

void GameData::SavePlayer() const {
  SaveStore::Batch batch;
  SaveStore::SetIntArray("mTanks", mTanks);
  SaveStore::SetString("mScore", mScore.ToString());
  SaveStore::SetString("Balance_Chips", mBalance.chips.ToString());
  SaveStore::SetFloat("Balance_Coins", mBalance.coins);
  SaveStore::SetInt("mKey", mKey);
  SaveStore::SetInt("User_Level", mLevel);
  SaveStore::SetInt("User_Stage", mStage);
  SaveStore::SetInt("mMergeLevel", mMergeLevel);
  SaveStore::SetInt("mLast_quit_time", mLast_quit_time);
  SaveStore::SetBool("User_Taptic", mTaptic);
  SaveStore::SetBool("User_Audio", mAudio);
  SaveStore::SetInt("mGet_ads_times", mGet_ads_times);
  SaveStore::SetInt("mGet_box_times", mGet_box_times);
  SaveStore::SetInt("mGet_level_up_times", mGet_level_up_times);
  SaveStore::SetInt("mGet_score_times", mGet_score_times);
  SaveStore::SetInt("mGet_tanks_times", mGet_tanks_times);
  SaveStore::SetInt("mDie_cubes", mDie_cubes);
  SaveStore::SetInt("mGet_combat_times", mGet_combat_times);
  SaveStore::SetInt("mGet_combat_total_times", mGet_combat_total_times);
  SaveStore::SetBool("mGet_combat_show", mGet_combat_show);
}

// ---- currencies ----

void GameData::SetScore(const BigInteger& score, bool save) {
  mScore = score;
  if (save) SaveStore::SetString("mScore", mScore.ToString());
  Bus().Dispatch(GEventConst::gUpdateScore, false, false);
}

void GameData::AddScore(const BigInteger& score, bool scale, bool smooth, bool save) {
  mScore += score;
  if (save) SaveStore::SetString("mScore", mScore.ToString());
  Bus().Dispatch(GEventConst::gUpdateScore, scale, smooth);
}

void GameData::SetChips(const BigInteger& chip, bool save) {
  mBalance.chips = chip;
  if (save) SaveStore::SetString("Balance_Chips", mBalance.chips.ToString());
  Bus().Dispatch(GEventConst::gUpdateChips, false, false);
}

void GameData::AddChips(const BigInteger& chip, bool scale, bool smooth, bool save) {
  if (chip > 0) {
    const BigInteger& old = mBalance.chips;
    BigInteger reached = (old + chip) / 50000;
    if (reached != old / 50000) Platform::EventTrigger("Token_get_" + reached.ToString());
  }
  mBalance.chips += chip;
  if (save) SaveStore::SetString("Balance_Chips", mBalance.chips.ToString());
  Bus().Dispatch(GEventConst::gUpdateChips, scale, smooth);
}

void GameData::SetCoins(float coin, bool save) {
  mBalance.coins = coin;
  if (save) SaveStore::SetFloat("Balance_Coins", mBalance.coins);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
  Bus().Dispatch(GEventConst::gUpdateCoins, false, false);
}

void GameData::AddCoins(float coin, bool scale, bool smooth, bool save) {
  if (coin > 0.0f) {
    float old = mBalance.coins;
    float now = old + coin;
    auto tens = [](float v) { return static_cast<long long>(std::floor(v)) / 10; };
    if (tens(now) != tens(old)) Platform::EventTrigger("Coin_get_" + std::to_string(static_cast<long long>(now / 10.0f)));
  }
  mBalance.coins += coin;
  if (save) SaveStore::SetFloat("Balance_Coins", mBalance.coins);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
  Bus().Dispatch(GEventConst::gUpdateCoins, scale, smooth);
}

void GameData::SetKey(int key, bool save) {
  mKey = key;
  if (save) SaveStore::SetInt("mKey", mKey);
  Bus().Dispatch(GEventConst::gUpdateKeys);
}

void GameData::UseKey(bool save) {
  SetKey(mKey - 1, save);
  mBoxTimes += 1;
  SaveStore::SetInt("mBoxTims", mBoxTimes);
}

void GameData::AddPaypalCard(int index, int count) {
  switch (index) {
    case 1: mPaypalCard.paypal2 += count; SaveStore::SetInt("Paypal_card_2", mPaypalCard.paypal2); break;
    case 2: mPaypalCard.paypal5 += count; SaveStore::SetInt("Paypal_card_5", mPaypalCard.paypal5); break;
    case 3: mPaypalCard.paypal10 += count; SaveStore::SetInt("Paypal_card_10", mPaypalCard.paypal10); break;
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

void GameData::AddGesmByID(int id, int count, bool box) {
  SaveStore::SetInt("User_Gems_" + std::to_string(id), GetGemsCountByID(id) + count);
  Bus().Dispatch(GEventConst::gUpdateGemsRp);
  if (box && count >= 0) SaveStore::SetInt("User_Total_Gems_" + std::to_string(id), GetGemsTotalByID(id) + count);
}

int GameData::GetGemsGeted() {
  int owned = 0;
  for (int id = 10; id <= 20; ++id) {
    if (GetGemsCountByID(id) > 0) ++owned;
  }
  return owned;
}

// ---- tanks ----

void GameData::SetTanks(const std::vector<int>& tanks, bool save) {
  mTanks = tanks;
  if (save) SaveStore::SetIntArray("mTanks", mTanks);
}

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
  const bool raised = level > mMergeLevel;
  mMergeLevel = level;
  if (save) SaveStore::SetInt("mMergeLevel", mMergeLevel);
  if (raised) StoreManager::Instance().LevelUp();
}

void GameData::SetLevel(int level, bool save) {
  mLevel = level;
  if (save) SaveStore::SetInt("User_Level", mLevel);
}

void GameData::SetStage(int stage, bool save) {
  mStage = stage;
  if (save) SaveStore::SetInt("User_Stage", mStage);
}

void GameData::SetLastQuitTime(int time, bool save) {
  mLast_quit_time = time;
  if (save) SaveStore::SetInt("mLast_quit_time", mLast_quit_time);
}

void GameData::SetTaptic(bool save) {
  mTaptic = !mTaptic;
  if (save) SaveStore::SetBool("User_Taptic", mTaptic);
}

void GameData::SetAudio(bool save) {
  mAudio = !mAudio;
  if (save) SaveStore::SetBool("User_Audio", mAudio);
}

void GameData::SetCombatShow(bool show, bool save) {
  mGet_combat_show = show;
  if (save) SaveStore::SetBool("mGet_combat_show", mGet_combat_show);
}

void GameData::SetDieCubes(int number, bool save) {
  mDie_cubes = number;
  if (save) SaveStore::SetInt("mDie_cubes", mDie_cubes);
  Bus().Dispatch(GEventConst::gChangeCombatBtnState);
}

void GameData::AddDieCubes(int number, bool save) {
  if (mGet_combat_times < GameConfig::Values().get_combat_times) SetDieCubes(mDie_cubes + number, save);
}

void GameData::SetCombatTimes(int times, bool save) {
  mGet_combat_times = times;
  if (save) SaveStore::SetInt("mGet_combat_times", mGet_combat_times);
}

void GameData::SetCombatTotalTimes(int times, bool save) {
  mGet_combat_total_times = times;
  if (save) SaveStore::SetInt("mGet_combat_total_times", mGet_combat_total_times);
}

void GameData::SetDailyAdsTimes(int times, bool save) {
  mGet_ads_times = times;
  if (save) SaveStore::SetInt("mGet_ads_times", mGet_ads_times);
}

void GameData::SetAdsBoxTimes(int times, bool save) {
  mGet_box_times = times;
  if (save) SaveStore::SetInt("mGet_box_times", mGet_box_times);
}

void GameData::SetAdsScoreTimes(int times, bool save) {
  mGet_score_times = times;
  if (save) SaveStore::SetInt("mGet_score_times", mGet_score_times);
}

void GameData::SetAdsTanksTimes(int times, bool save) {
  mGet_tanks_times = times;
  if (save) SaveStore::SetInt("mGet_tanks_times", mGet_tanks_times);
}

void GameData::SetAdsLevelUpTimes(int times, bool save) {
  mGet_level_up_times = times;
  if (save) SaveStore::SetInt("mGet_level_up_times", mGet_level_up_times);
}

void GameData::AddGoldRushTimes(int times) {
  mGoldRushTimes += times;
  SaveStore::SetInt("mGoldRushTims", mGoldRushTimes);
}

void GameData::SetGoldRushTimes(int times) {
  mGoldRushTimes = times;
  SaveStore::SetInt("mGoldRushTims", mGoldRushTimes);
}

void GameData::AddSpinTimes(int times) {
  mSpinTimes += times;
  SaveStore::SetInt("mSpinTimes", mSpinTimes);
}
