#pragma once
// The tuning record of the play scene. The code holds the defaults; the scene file sets the values
// the game is tuned with.
#include <functional>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/World.h"
#include "runtime/SingletonBase.h"

class GameConfig : public MonoSingleton<GameConfig> {
 public:
  // The live record, or the code defaults when no play scene is loaded.
  static const GameConfig& Values();

  int box_normal_time = 10;
  int box_ads_time = 60;
  int video_buff_time = 300;
  float get_score_multiple = 1.0f;
  int offline_min_time = 60;
  int offline_max_time = 7200;
  int daily_ads_times = 200;
  int get_score_times = 20;
  int get_tanks_times = 20;
  int get_level_up_times = 20;
  int get_box_times = 20;
  int get_combat_times = 3;
  std::vector<Combat> combat_list;
  float brickSpeedMini = 4.0f;
  float brickSpeedMax = 9.0f;
  float brickAddDt = 2.0f;
  float brickReduceDt = 1.0f;
  std::vector<SpLevelConfigModel> levelConfig;
  int bChipsMin = 0;
  int bChipsMax = 10000;
  bool ADToggle = true;
  float GameTimeScale = 1.0f;
  float brickSpeed = 5.0f;
  bool isSuccessLoadAd = false;
  // The server's ad units may arrive before the play scene exists; its record takes them up then.
  static inline bool serverAdUnitsLoaded = false;

  // The player's ad counts of today, read by the predicates below; the player manager sets the
  // reader (the record lives a layer above). Unset, a new player's zeros.
  struct AdsTimes {
    int daily = 0, box = 0, score = 0, tanks = 0, levelUp = 0;
  };
  static inline std::function<AdsTimes()> adsTimes;

  bool AdsEnable() const;
  bool IsAdsBox() const;
  bool IsAdsScore() const;
  bool IsAdsTanks() const;
  bool IsAdsLevelUp() const;

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  engine::Routine LoadAdHandle();
};
