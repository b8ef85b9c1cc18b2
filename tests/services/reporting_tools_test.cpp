// The reporting tools at start-up: a crash of the real game leaves a report with its stack and a
// sound save, the next start tells where the report is (once), and push says once that it is absent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "sdk/CrashHandler.h"
#include "sdk/PushTool.h"
#include "services/CrashReportTool.h"

namespace fs = std::filesystem;

namespace {

// The save table as committed right now (another process may be writing), or nothing while the
// file or its table is not there yet.
std::map<std::string, std::string> CommittedSave(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM save", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

std::string QuickCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    result = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK) {
      result.clear();
      while (sqlite3_step(st) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// A short headless start in `dir`; what it printed.
std::string StartOnce(const fs::path& dir) {
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" BB_GAME_BINARY
                              "' --headless --seconds 1 --data-dir '" + dir.string() + "' 2>&1";
  std::string console;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return console;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) console.append(buffer, n);
  ::pclose(pipe);
  return console;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(CrashReport, AGameKilledBySigsegvLeavesAReportWithItsStackAndASoundSave) {
  if (CrashReportTool::kLeftToSanitizer) GTEST_SKIP() << "the sanitizer reports crashes in this build";
  harness::TempDir dir("bb-crash");
  const fs::path save = dir.path / engine::StoreSystem::kFileName;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int console = open((dir.path / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(console, 1);
    dup2(console, 2);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(BB_GAME_BINARY, BB_GAME_BINARY, "--headless", "--autoplay", "--seed", "7", "--seconds", "100000",
          "--data-dir", dir.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Play on until the save holds a merge: then there is something committed to lose.
  std::map<std::string, std::string> committed;
  int status = 0;
  bool ended = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    committed = CommittedSave(save);
    if (committed.count("mMergeLevel") && std::stoi(committed["mMergeLevel"]) >= 3) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    kill(child, SIGSEGV);
    waitpid(child, &status, 0);
  }
  ASSERT_FALSE(ended) << "the game ended by itself:\n" << harness::ReadFile(dir.path / "console.txt");
  ASSERT_TRUE(committed.count("mMergeLevel")) << "no merge was saved in time";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << "status " << status;

  // The report: version, signal, the frames of the game's loop by name ("in Run" is Run itself or, where
  // the optimiser made its last call a jump, RunHeadless).
  std::vector<fs::path> reports;
  for (const auto& entry : fs::directory_iterator(dir.path / CrashReportTool::kFolder)) {
    if (entry.path().extension() == ".txt") reports.push_back(entry.path());
  }
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = harness::ReadFile(reports[0]);
  for (const std::string& part : std::vector<std::string>{"Version: " BB_VERSION, "Signal: SIGSEGV", "sent by process " + std::to_string(getpid()),
                                 "\n#0 0x", "Stack trace", "Runner.cpp", "in Run", "in main "}) {
    EXPECT_NE(report.find(part), std::string::npos) << "no \"" << part << "\" in\n" << report;
  }
  EXPECT_NE(harness::ReadFile(dir.path / "block-bastion.log").find("Crash: SIGSEGV"), std::string::npos) << "the log was not flushed";

  // The save: sound, and everything committed before the crash is there (a merge level never drops).
  EXPECT_EQ(QuickCheck(save), "ok");
  const std::map<std::string, std::string> after = CommittedSave(save);
  for (const auto& [key, value] : committed) EXPECT_TRUE(after.count(key)) << key << " was lost";
  ASSERT_TRUE(after.count("mMergeLevel"));
  EXPECT_GE(std::stoi(after.at("mMergeLevel")), std::stoi(committed["mMergeLevel"]));

  // The next start tells where the report is and loads the save as it is; the one after is quiet.
  const std::string next = StartOnce(dir.path);
  EXPECT_EQ(Count(next, "the last run crashed; its report is " + reports[0].string()), 1) << next;
  EXPECT_EQ(Count(next, "moved aside"), 0) << next;
  EXPECT_EQ(Count(StartOnce(dir.path), "the last run crashed"), 0);
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(!name.starts_with("save.db") || name == "save.db" || name == "save.db-wal" || name == "save.db-shm")
        << name << " beside the save";
  }
}

TEST(CrashReport, EachKindOfCrashEndsWithItsSignalAndNamesWhereItHappened) {
  if (CrashReportTool::kLeftToSanitizer) GTEST_SKIP() << "the sanitizer reports crashes in this build";
  struct Case {
    const char* how;
    int signal;
    std::vector<std::string> inReport;
  };
  const std::vector<Case> cases = {
      {"segv", SIGSEGV, {"Signal: SIGSEGV", "at address 0x0\n", "in WriteThrough"}},
      {"overflow", SIGSEGV, {"Signal: SIGSEGV", "in Recurse"}},  // runs on the spare signal stack
      {"fpe", SIGFPE, {"Signal: SIGFPE", "in Divide"}},
      {"abort", SIGABRT, {"Signal: SIGABRT", "in main "}},
      {"throw", SIGABRT, {"Reason: uncaught exception: the helper's exception", "in main "}},
  };
  for (const Case& c : cases) {
    harness::TempDir dir("bb-crash-kind");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      execl(BB_CRASH_HELPER, BB_CRASH_HELPER, dir.path.c_str(), c.how, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how << ": status " << status;
    std::string name;
    std::getline(std::ifstream(dir.path / CrashHandler::kPendingFile), name);
    const std::string report = harness::ReadFile(dir.path / name);
    EXPECT_NE(report.find("Version: 0.0.0-helper"), std::string::npos) << c.how;
    for (const std::string& part : c.inReport) {
      EXPECT_NE(report.find(part), std::string::npos) << c.how << ": no \"" << part << "\" in\n" << report;
    }
  }
}

TEST(CrashReport, ThePointerToALostReportIsForgottenWithAWarning) {
  harness::TempDir dir("bb-crash-pointer");
  // A report of this folder, one that is gone, and a name that tries to leave the folder.
  std::ofstream(dir.path / "crash-1.txt") << "report";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"crash-1.txt", "its report is " + (dir.path / "crash-1.txt").string()},
      {"crash-2.txt", "its report is missing"},
      {"../crash-1.txt", "its report is missing"},
      {"", "its report is missing"},
  };
  for (const auto& [name, logged] : cases) {
    std::ofstream(dir.path / CrashHandler::kPendingFile) << name << "\n";
    engine::LogCapture log;
    CrashReportTool::TakeLastReport(dir.path.string());
    EXPECT_EQ(log.Count(logged), 1) << name;
    EXPECT_FALSE(fs::exists(dir.path / CrashHandler::kPendingFile)) << name;
    engine::LogCapture again;
    EXPECT_EQ(CrashReportTool::TakeLastReport(dir.path.string()), "");
    EXPECT_TRUE(again.lines().empty()) << name;
  }
}

TEST(PushTool, TheDesktopSaysOnceARunThatPushIsAbsent) {
  engine::LogCapture log;
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game->scenes().LoadScene("LoadScene"));
  game.Step();
  EXPECT_EQ(log.Count("push notifications are not part of the desktop build"), 1);
  PushTool::HandleInAppMessageClicked("open_shop");
  EXPECT_EQ(PushTool::extraMessage, "In-App Message opened with action.clickName open_shop");
}
