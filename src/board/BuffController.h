#pragma once
// The timed buffs' state as the board and the turrets read it. Their countdown, saving and panels
// come with the buffs themselves; until the scene holds this behaviour no buff is ever on.
#include "app/SingletonBase.h"
#include "engine/core/World.h"

class BuffController : public MonoSingleton<BuffController> {
 public:

  int aMTime = 0, spUpTime = 0, dSTime = 0;
  bool autoMerge = false, speedUp = false, doubleScore = false;
  int speedMultiple = 1;

  // A speed-up the player earned: video_buff_time more seconds, at most twelve times that, on at
  // once. Also remembers that this player has had a speed-up.
  void AddSpeedUpTime();
  // One second of every buff: a buff is on while it has time left, then loses a second.
  void UpdateBuffTime();

 protected:

 private:
};
