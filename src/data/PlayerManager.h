#pragma once
// Owns the save record and the profile, recognises a new player and rolls the day over at local
// midnight (checked once a second, in every scene).
#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "runtime/SingletonBase.h"

class PlayerManager : public SingletonBase<PlayerManager> {
 public:
  static constexpr int MaxLevel = 60;

  GameData mPlayerData;
  PlayerInfo mPlayerInfo;

  void Setup() override;
  void NewUserInit();
  void CheckTimer();
};
