// Typed reads of whatever the save store holds: each input writes values of any kind under the save
// record's keys, then the game reads its record as it does at start-up (player data, player info, the
// shop's records) and every key is read once more with each typed getter.
//
// Input: entries of [key byte][kind byte][length byte][payload]; Int and Bool take 8 payload bytes as
// a number, Float 8 bytes as a double, the other kinds the payload as their text.
#include <array>
#include <cstring>

#include "FuzzContext.h"
#include "board/StoreManager.h"
#include "board/StoreModel.h"
#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "tables/EliteConfig.h"

using engine::SaveStore;
using engine::StoreKind;

namespace {
// The keys of the saved record, as the game writes them.
constexpr std::array<const char*, 48> kKeys = {
    "mTanks", "mScore", "Balance_Chips", "Balance_Coins", "Paypal_card_2", "Paypal_card_5", "Paypal_card_10",
    "mKey", "mBoxTims", "User_Level", "User_Stage", "mMergeLevel", "mLast_quit_time", "User_Taptic",
    "User_Audio", "mGet_combat_show", "mDie_cubes", "mGet_combat_times", "mGet_combat_total_times",
    "mGet_ads_times", "mGet_score_times", "mGet_tanks_times", "mGet_level_up_times", "mGet_box_times",
    "mGoldRushTims", "mSpinTimes", "mCheckIn", "mIsChecked", "mIsSpined", "mGuideTips", "mGuideIndex",
    "mBubblesTimes", "mGuideBattle1", "mGuideBattle2", "mGuideHandAim", "mAcrossDayTime", "mRegisteredTime",
    "mRegisteredVersion", "Tanks_Store_Config_1", "Tanks_Store_Config_2", "Tanks_Store_Config_60",
    "Elite_List", "new_guide_tip", "User_Gems_10", "User_Total_Gems_10", "Gems_Get_10", "level_times_1_1",
    "level_reward_1_1"};

void Write(engine::StoreDatabase& db, const char* key, int kind, std::string_view payload) {
  const auto table = engine::StoreTable::Save;
  if (kind == static_cast<int>(StoreKind::Int) || kind == static_cast<int>(StoreKind::Bool)) {
    int64_t n = 0;
    std::memcpy(&n, payload.data(), std::min(payload.size(), sizeof n));
    db.Write(table, key, static_cast<StoreKind>(kind), n);
  } else if (kind == static_cast<int>(StoreKind::Float)) {
    double d = 0;
    std::memcpy(&d, payload.data(), std::min(payload.size(), sizeof d));
    db.Write(table, key, d);
  } else {
    db.Write(table, key, static_cast<StoreKind>(kind), payload);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::World();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::StoreDatabase* db = engine::StoreSystem::Current();
  if (!db) __builtin_trap();
  SaveStore::DeleteAll();
  while (size >= 3) {
    const char* key = kKeys[data[0] % kKeys.size()];
    const int kind = data[1] % 7;
    const size_t length = std::min<size_t>(data[2], size - 3);
    Write(*db, key, kind, fuzz::Text(data + 3, length));
    data += 3 + length;
    size -= 3 + length;
  }
  (void)GameData::LoadPlayer();
  (void)PlayerInfo::LoadPlayer();
  StoreManager::Instance().Setup();
  for (const char* key : kKeys) {
    (void)SaveStore::GetInt(key, 0);
    (void)SaveStore::GetLong(key, 0);
    (void)SaveStore::GetBool(key, false);
    (void)SaveStore::GetFloat(key, 0.0f);
    (void)SaveStore::GetString(key, "");
    (void)SaveStore::GetIntArray(key, {});
    (void)SaveStore::GetRecord(key, StoreModel{});
    (void)SaveStore::GetList<EliteModel>(key, {});
    (void)SaveStore::GetList<PayPalCard>(key, {});
  }
  return 0;
}
