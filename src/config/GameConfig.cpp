/*
 * Keeps the tuning record usable from before the play scene loads until after it starts, and
 * answers whether the player may still watch a rewarded video. On waking, the record resets the
 * brick speed and takes up ad units that came early. On starting, it reports the entry and
 * launches a delayed fallback to the built-in units. The ad predicates compare today's counts,
 * fetched through the `adsTimes` reader, with the limits in the record.
 */
#include "config/GameConfig.h"

#include "engine/core/TypeRegistry.h"
#include "net/Platform.h"
#include "net/SDKConfig.h"
#include "sdk/LMUtils.h"

// The reference points at the live record itself while one exists, so read it afresh instead of
// keeping it beyond the scene.
const GameConfig& GameConfig::Values() {
  static const GameConfig defaults;
  GameConfig* live = Instance();
  return live ? *live : defaults;
}

// Whatever `brickSpeed` held before is replaced by the maximum, 9 with the code defaults. The
// static flag outlives the record, so units that arrived early still cancel the fallback in
// LoadAdHandle.
void GameConfig::OnAwake() {
  brickSpeed = brickSpeedMax;
  if (serverAdUnitsLoaded) isSuccessLoadAd = true;
}

void GameConfig::Start() {
  Platform::EventTrigger("Game_enter");
  StartCoroutine(LoadAdHandle());
}

engine::Routine GameConfig::LoadAdHandle() {
  // The flag is tested only after the wait, so it may be set at any moment during it.
  co_await engine::Wait(30.0f);
  // The server did not send ad units in time: fall back to the built-in ones.
  if (!isSuccessLoadAd) {
    LMUtils::SetAdsUnitId(SDKConfig::RewardAdUnitID(), SDKConfig::InterAdUnitID());
  }
}

namespace {
GameConfig::AdsTimes Today() { return GameConfig::adsTimes ? GameConfig::adsTimes() : GameConfig::AdsTimes{}; }
}  // namespace

// The limit is exclusive: with 200 allowed, a count of 199 still passes and 200 does not. The
// predicates below need their own limit and this shared one, so 20 box videos of 20 refuse a box
// even on a day with few videos.
bool GameConfig::AdsEnable() const { return Today().daily < daily_ads_times; }
bool GameConfig::IsAdsBox() const { return Today().box < get_box_times && AdsEnable(); }
bool GameConfig::IsAdsScore() const { return Today().score < get_score_times && AdsEnable(); }
bool GameConfig::IsAdsTanks() const { return Today().tanks < get_tanks_times && AdsEnable(); }
bool GameConfig::IsAdsLevelUp() const { return Today().levelUp < get_level_up_times && AdsEnable(); }

// Binds every per-record field to its name. The two statics, `serverAdUnitsLoaded` and `adsTimes`,
// stay out because they belong to no single record.
void GameConfig::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GameConfig>("GameConfig")
      .Field("box_normal_time", &GameConfig::box_normal_time)
      .Field("box_ads_time", &GameConfig::box_ads_time)
      .Field("video_buff_time", &GameConfig::video_buff_time)
      .Field("get_score_multiple", &GameConfig::get_score_multiple)
      .Field("offline_min_time", &GameConfig::offline_min_time)
      .Field("offline_max_time", &GameConfig::offline_max_time)
      .Field("daily_ads_times", &GameConfig::daily_ads_times)
      .Field("get_score_times", &GameConfig::get_score_times)
      .Field("get_tanks_times", &GameConfig::get_tanks_times)
      .Field("get_level_up_times", &GameConfig::get_level_up_times)
      .Field("get_box_times", &GameConfig::get_box_times)
      .Field("get_combat_times", &GameConfig::get_combat_times)
      .Field("combat_list", &GameConfig::combat_list)
      .Field("brickSpeedMini", &GameConfig::brickSpeedMini)
      .Field("brickSpeedMax", &GameConfig::brickSpeedMax)
      .Field("brickAddDt", &GameConfig::brickAddDt)
      .Field("brickReduceDt", &GameConfig::brickReduceDt)
      .Field("levelConfig", &GameConfig::levelConfig)
      .Field("bChipsMin", &GameConfig::bChipsMin)
      .Field("bChipsMax", &GameConfig::bChipsMax)
      .Field("ADToggle", &GameConfig::ADToggle)
      .Field("GameTimeScale", &GameConfig::GameTimeScale)
      .Field("brickSpeed", &GameConfig::brickSpeed)
      .Field("isSuccessLoadAd", &GameConfig::isSuccessLoadAd);
}
