#include "autoplay/Progress.h"

#include <fmt/format.h>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "play/Managers.h"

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

void Progress::Flush() {
  if (csv_) std::fflush(csv_);
}

void Progress::Close() {
  if (csv_) std::fclose(csv_);
  csv_ = nullptr;
}

}  // namespace autoplay
