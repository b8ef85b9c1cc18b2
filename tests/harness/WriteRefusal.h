#pragma once
// Takes write permission away from a folder or file for the scope's lifetime. Root writes through
// permissions (tests may run as root), so where the permissions stop nothing, the save database is
// told to refuse writes itself, which takes the same read-only path.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/StoreDatabase.h"

namespace harness {

class WriteRefusal {
 public:
  explicit WriteRefusal(std::filesystem::path target) : target_(std::move(target)) {
    namespace fs = std::filesystem;
    before_ = fs::status(target_).permissions();
    fs::permissions(target_, before_ & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
    byPermissions_ = !CanStillWrite();
    if (!byPermissions_) engine::StoreDatabase::RefuseWritesForTesting(true);
  }
  ~WriteRefusal() {
    std::filesystem::permissions(target_, before_);
    // A run that could only read leaves its journal files as read-only as the file they belong to.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path journal = target_.string() + suffix;
      if (std::filesystem::exists(journal, ec)) std::filesystem::permissions(journal, before_, ec);
    }
    engine::StoreDatabase::RefuseWritesForTesting(false);
  }
  WriteRefusal(const WriteRefusal&) = delete;
  WriteRefusal& operator=(const WriteRefusal&) = delete;

  // False when the permissions stop nothing and the database refuses writes in their place.
  bool byPermissions() const { return byPermissions_; }

 private:
  bool CanStillWrite() const {
    if (std::filesystem::is_directory(target_)) {
      std::filesystem::path probe = target_ / ".write-probe";
      int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
      if (fd < 0) return false;
      close(fd);
      unlink(probe.c_str());
      return true;
    }
    int fd = open(target_.c_str(), O_WRONLY);
    if (fd < 0) return false;
    close(fd);
    return true;
  }

  std::filesystem::path target_;
  std::filesystem::perms before_{};
  bool byPermissions_ = false;
};

}  // namespace harness
