/*
 * Counts down three buffs in seconds and derives their on/off flags and the speed multiplier from
 * those counts. Adding time runs a tick at once, so flags and listeners are up to date before the
 * counts are written. Leaving the game writes the counts and stops the ticks; coming back reads
 * them again and lets the ticks go on.
 */
#include "play/BuffController.h"

#include <algorithm>

#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "play/GameController.h"

namespace {

// A negative setting counts as 0, which also keeps the cap at 0 or above, as std::clamp in
// ReadTime requires.
int VideoBuffStep() { return std::max(0, GameConfig::Values().video_buff_time); }

// A stored count no game could have written (below zero, above its cap) is mended, with a warning.
int ReadTime(const char* key, int cap) {
  const int stored = engine::SaveStore::GetInt(key, 0);
  const int mended = std::clamp(stored, 0, cap);
  if (mended != stored) engine::Log::Warn("Save key \"{}\" held {} seconds; {} used", key, stored, mended);
  return mended;
}

}  // namespace

int BuffController::VideoBuffCap() { return 12 * VideoBuffStep(); }

void BuffController::OnAwake() {
  // The saved times are loaded before the commit writer is registered; a commit in between would
  // otherwise overwrite them with zeros.
  LoadTime();
  // Away, no second passes: the times are written as the game goes and read again as it comes back.
  LM::EventCenter& bus = LM::EventCenter::Get();
  events_ += bus.Subscribe(GEventConst::gLeaveGame, this, &BuffController::SaveTime);
  events_ += bus.Subscribe(GEventConst::gBackToGame, this, &BuffController::LoadTime);
  // Every commit carries the counters, so a kill loses a few seconds of buff at most.
  if (auto* stores = engine::StoreSystem::CurrentSystem()) stores->AddCommitWriter(*this, [this] { WriteTimes(); });
}

void BuffController::Start() {
  CancelInvoke("UpdateBuffTime");
  InvokeRepeating("UpdateBuffTime", [this] { UpdateBuffTime(); }, 0.0f, 1.0f);
}

void BuffController::AddAutoMergeTime() {
  // Time beyond the cap is dropped: 7000 + 600 becomes 7200, and the tick below leaves 7199 unless
  // the game is paused or away.
  aMTime = std::min(aMTime + kAutoMergeStep, kAutoMergeCap);
  UpdateBuffTime();
  WriteTimes();
}

void BuffController::AddSpeedUpTime() {
  engine::PlayerPrefs::SetInt("AddSpeed_Time", 1);
  spUpTime = std::min(spUpTime + VideoBuffStep(), VideoBuffCap());
  UpdateBuffTime();
  WriteTimes();
}

void BuffController::AddDoubleScoreTime() {
  dSTime = std::min(dSTime + VideoBuffStep(), VideoBuffCap());
  UpdateBuffTime();
  WriteTimes();
}

void BuffController::UpdateBuffTime() {
  if (away_) return;
  if (GameController::IsGamePaused()) return;
  auto tick = [](int& left, bool& on) {
    // The flag is set before the second is taken. A count of 1 turns the buff on and drops to 0,
    // and only the next tick turns it off, so the last second is played in full.
    on = left > 0;
    if (left > 0) --left;
  };
  // Read before the tick for the same reason: in the last second the count is already 0
  // afterwards, yet the speed must stay doubled.
  const bool speeding = spUpTime > 0;
  tick(aMTime, autoMerge);
  tick(spUpTime, speedUp);
  tick(dSTime, doubleScore);
  speedMultiple = speeding ? 2 : 1;
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateBuffTime);
}

void BuffController::SaveTime() {
  // GameController announces the leave before it commits the store, so these values are part of
  // that commit.
  WriteTimes();
  away_ = true;
}

void BuffController::LoadTime() {
  aMTime = ReadTime(kAutoMergeKey, kAutoMergeCap);
  spUpTime = ReadTime(kSpeedUpKey, VideoBuffCap());
  dSTime = ReadTime(kDoubleScoreKey, VideoBuffCap());
  away_ = false;
}

void BuffController::WriteTimes() const {
  engine::SaveStore::SetInt(kAutoMergeKey, aMTime);
  engine::SaveStore::SetInt(kSpeedUpKey, spUpTime);
  engine::SaveStore::SetInt(kDoubleScoreKey, dSTime);
}

void BuffController::RegisterType() {
  engine::TypeRegistry::Global().Register<BuffController>("BuffController").Field("autoMerge", &BuffController::autoMerge);
}
