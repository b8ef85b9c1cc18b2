#pragma once
// The scripted player's progress file: a CSV line at each call (once a simulated minute) with the
// level, stage, merge level and currencies reached.
#include <cstdio>
#include <string>

namespace autoplay {

class Progress {
 public:
  // Starts the file at `path` with its header; a file that cannot be written is logged and skipped.
  void Open(const std::string& path);
  void Write();
  void Flush();
  void Close();

 private:
  std::FILE* csv_ = nullptr;
  int minute_ = 0;
};

}  // namespace autoplay
