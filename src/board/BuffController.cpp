/*
 * Counts three buffs down by a second per call and reports through gUpdateBuffTime; AddSpeedUpTime
 * runs the same tick at once.
 */
#include "board/BuffController.h"

#include <algorithm>

#include "app/GameController.h"
#include "config/GameConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"

void BuffController::AddSpeedUpTime() {
  engine::PlayerPrefs::SetInt("AddSpeed_Time", 1);
  const int step = GameConfig::Instance() ? GameConfig::Instance()->video_buff_time : 300;
  // With a step of 300 the cap is 3600, so 3500 becomes 3600, not 3800.
  spUpTime = std::min(spUpTime + step, 12 * step);
  UpdateBuffTime();
}

void BuffController::UpdateBuffTime() {
  if (GameController* game = GameController::Instance(); game && game->gamePause) return;
  auto tick = [](int& left, bool& on) {
    on = left > 0;
    if (left > 0) --left;
  };
  const bool speeding = spUpTime > 0;
  tick(aMTime, autoMerge);
  tick(spUpTime, speedUp);
  tick(dSTime, doubleScore);
  speedMultiple = speeding ? 2 : 1;
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateBuffTime);
}
