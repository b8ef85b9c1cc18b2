/*
 * Writes two independent CSV files, one of game progress and one of what the running program
 * holds. Each has its own handle and row counter, and a null handle turns its writes into no-ops,
 * so callers need not know which files were opened. The minute column counts rows written, not
 * time, so it is right only if the caller keeps the pace.
 */
#include "autoplay/Progress.h"

#include <fmt/format.h>

#include <unistd.h>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "events/EventCenter.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"

namespace autoplay {

void Progress::Open(const std::string& path) {
  csv_ = std::fopen(path.c_str(), "w");
  if (!csv_) {
    engine::Log::Error("Autoplay: cannot write the progress file {}", path);
  } else {
    std::fputs("minute,level,stage,merge_level,score,chips,cash\n", csv_);
  }
}

void Progress::Write() {
  if (!csv_) return;
  const GameData& d = Data();
  fmt::print(csv_, "{},{},{},{},{},{},{:.2f}\n", minute_++, d.GetLevel(), d.GetStage(), d.GetMergeLevel(),
             d.GetSocre().ToString(), d.GetChips().ToString(), d.GetCoins());
}

void Progress::OpenStats(const std::string& path) {
  stats_ = std::fopen(path.c_str(), "w");
  if (!stats_) {
    engine::Log::Error("Autoplay: cannot write the statistics file {}", path);
  } else {
    std::fputs("minute,objects,routines,tweens,tween_nodes,bodies,pooled,listeners,rss_mb\n", stats_);
  }
}

// A system that is absent is written as 0, so the row keeps its nine columns.
void Progress::WriteStats(engine::World& world) {
  if (!stats_) return;
  const auto* tweens = world.GetSystem<engine::TweenSystem>();
  const auto* physics = world.GetSystem<engine::PhysicsSystem>();
  const GameFactory* factory = Factory();
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    // The second field is the resident size in pages: 25600 pages of 4096 bytes come out as 100.0
    // below. If reading fails, the column shows 0.0.
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  fmt::print(stats_, "{},{},{},{},{},{},{},{},{:.1f}\n", statsMinute_++, world.objectCount(), world.routineCount(),
             tweens ? tweens->activeCount() : 0, tweens ? tweens->nodeCount() : 0,
             physics ? physics->stats().bodies : 0, factory ? factory->PooledTotal() : 0,
             LM::EventCenter::Get().AllListeners(), static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / 1048576.0);
}

void Progress::Flush() {
  if (csv_) std::fflush(csv_);
  if (stats_) std::fflush(stats_);
}

void Progress::Close() {
  if (csv_) std::fclose(csv_);
  if (stats_) std::fclose(stats_);
  // Cleared so that a later write, flush or second close does not touch a closed file.
  csv_ = stats_ = nullptr;
}

}  // namespace autoplay
