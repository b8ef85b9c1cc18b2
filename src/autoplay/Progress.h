#pragma once
// The scripted player's progress file: a CSV line at each call (once a simulated minute) with the
// level, stage, merge level and currencies reached; and beside it, if asked, what the run holds: objects,
// routines, tweens, physics bodies, pooled objects, bus listeners and memory, to see what grows.
#include <cstdio>
#include <string>

#include "engine/core/World.h"

namespace autoplay {

class Progress {
 public:
  // Starts the file at `path` with its header; a file that cannot be written is logged and skipped.
  void Open(const std::string& path);
  void Write();
  void OpenStats(const std::string& path);
  void WriteStats(engine::World& world);
  void Flush();
  void Close();

 private:
  std::FILE* csv_ = nullptr;
  std::FILE* stats_ = nullptr;
  int minute_ = 0, statsMinute_ = 0;
};

}  // namespace autoplay
