#pragma once
// The timed buffs: double score, speed-up (the turrets fire twice as fast) and auto-merge. Each is
// a count of seconds left, bought with videos and counted down once a second of game time. They
// are kept in the save store, and their time stands still while the game is away.
#include "engine/core/World.h"
#include "events/EventCenter.h"
#include "runtime/SingletonBase.h"

class BuffController : public MonoSingleton<BuffController> {
 public:
  static constexpr int kAutoMergeStep = 600;
  static constexpr int kAutoMergeCap = 7200;
  static constexpr const char* kAutoMergeKey = "User_AutoMerge_Time";
  static constexpr const char* kSpeedUpKey = "User_SpeedUp_Time";
  static constexpr const char* kDoubleScoreKey = "User_Double_Time";

  int aMTime = 0, spUpTime = 0, dSTime = 0;
  bool autoMerge = false, speedUp = false, doubleScore = false;
  int speedMultiple = 1;

  // What a watched video buys. Each is on at once: an immediate tick follows (and counts a second).
  void AddAutoMergeTime();
  // Also remembers that this player has had a speed-up.
  void AddSpeedUpTime();
  void AddDoubleScoreTime();
  // One second of every buff: a buff is on while it has time left, then loses a second.
  void UpdateBuffTime();

  // Called as the game goes away and comes back. Away, no second passes.
  void SaveTime();
  void LoadTime();

  int GetAutoMergeTime() const { return aMTime; }
  int GetSpeedUpTime() const { return spUpTime; }
  int GetDoubleScoreTime() const { return dSTime; }
  // The most seconds double score or speed-up can hold: twelve videos' worth.
  static int VideoBuffCap();

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;

 private:
  void WriteTimes() const;

  bool away_ = false;
  LM::Subscriptions events_;
};
