// Sessions of the real game: a plan of play and time away, each session a new start on the calendar
// where the last one left off, and the day-by-day report of what the player was offered and took.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <numeric>

#include "app/Sessions.h"
#include "autoplay/Diary.h"
#include "data/PlayerManager.h"
#include "engine/store/SaveStore.h"
#include "harness/TempDir.h"
#include "harness/TestWorld.h"
#include "panels/GemsConfig.h"

// Checks the plan parser by itself, then plays two sessions with the built game in a child process
// and compares the day report with the save it left. The report and the save are read only after
// waitpid has returned, as the child writes both. Level, points, chips and cash are states, so the
// last day's row is held against the save; elites, spins and exchanged gems are daily counts, so
// Sum adds them over the days first.
extern char** environ;

namespace fs = std::filesystem;
using autoplay::Diary;

namespace {

TEST(Sessions, APlanReadsAsPlayAndAwayPeriods) {
  struct Case {
    const char* text;
    std::vector<std::pair<int64_t, int64_t>> periods;  // empty: refused
  };
  // Entries alternate between play and away, in seconds: 20m is 1200, and the units of one entry
  // add up, so 4h15m is 14400 + 900 = 15300. A plan that ends on play gets an away time of 0. An
  // away entry of 0s is accepted, while a play entry of 0m is refused.
  const Case cases[] = {
      {"20m,4h,15m,9h", {{1200, 14400}, {900, 32400}}},
      {"15m,4h15m,10m", {{900, 15300}, {600, 0}}},
      {"1d", {{86400, 0}}},
      {"90s,0s,1h", {{90, 0}, {3600, 0}}},
      {"", {}},
      {"0m,1h", {}},
      {"20x", {}},
      {"20m,,5m", {}},
      {"m", {}},
      {"20m,4h,", {}},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto plan = ParseSessionPlan(c.text, &problem);
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const SessionPeriod& p : plan) got.emplace_back(p.play, p.away);
    EXPECT_EQ(got, c.periods) << c.text;
    // A refusal must give a reason and an accepted plan must give none.
    EXPECT_EQ(problem.empty(), !c.periods.empty()) << c.text << ": " << problem;
  }
}

double Sum(const std::map<std::string, Diary::Row>& days, Diary::Column c) {
  double total = 0;
  for (const auto& [date, row] : days) total += std::stod(row[static_cast<size_t>(c)]);
  return total;
}

// Two sessions a night apart: the second start meets the offline reward and a new day, keeps what the
// first earned, and the report's two rows add up with the save.
TEST(Sessions, ARestartTheNextDayKeepsWhatWasEarnedAndTheReportAddsUpWithTheSave) {
  harness::TempDir dir("bb-sessions");
  const fs::path data = dir.path / "profile", report = dir.path / "days.csv";
  // The second session starts at 08:00 + 4m + 20h = 04:04 on the next date, which gives the report
  // its two rows.
  std::vector<std::string> args = {BB_GAME_BINARY, "--headless", "--autoplay", "--sessions", "4m,20h,4m",
                                   "--start-time", "2027-03-01T08:00", "--seed", "5", "--data-dir", data.string(),
                                   "--lifetime-report", report.string()};
  // The pointers lead into the strings of args, so args must stay unchanged until the spawn; the
  // null ends the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const auto days = Diary::Read(report.string());
  ASSERT_EQ(days.size(), 2u);
  // The map is sorted by its date text, and year-month-day text sorts in calendar order.
  const Diary::Row& first = days.begin()->second;
  const Diary::Row& last = days.rbegin()->second;
  EXPECT_EQ(days.begin()->first, "2027-03-01");
  auto cell = [](const Diary::Row& row, Diary::Column c) { return row[static_cast<size_t>(c)]; };
  for (const auto& [date, row] : days) {
    EXPECT_NEAR(std::stod(cell(row, Diary::Play)), 3.8, 0.2) << date;  // from the play scene on
    EXPECT_EQ(cell(row, Diary::CheckinClaimed), "1") << date;
    EXPECT_EQ(cell(row, Diary::Errors), "0") << date;
  }
  EXPECT_EQ(cell(last, Diary::OfflineOffered), "1");
  EXPECT_EQ(cell(last, Diary::OfflineTaken), "1");
  EXPECT_GE(std::stoi(cell(last, Diary::Level)), std::stoi(cell(first, Diary::Level)));
  EXPECT_GE(std::stoi(cell(last, Diary::MergeLevel)), std::stoi(cell(first, Diary::MergeLevel)));

  // The loaders below read through the current world, so its data path must point at the child's
  // profile before they are called.
  harness::TestWorld world;
  world->app().persistentDataPath = data.string();
  const GameData saved = GameData::LoadPlayer();
  const PlayerInfo profile = PlayerInfo::LoadPlayer();
  EXPECT_EQ(cell(last, Diary::Level), std::to_string(saved.GetLevel()));
  EXPECT_EQ(cell(last, Diary::MergeLevel), std::to_string(saved.GetMergeLevel()));
  EXPECT_EQ(cell(last, Diary::Points), saved.GetSocre().ToString());
  EXPECT_EQ(cell(last, Diary::Chips), saved.GetChips().ToString());
  EXPECT_NEAR(std::stod(cell(last, Diary::Cash)), saved.GetCoins(), 0.006);
  EXPECT_EQ(profile.GetCheckIn(), 2) << "the second day's check-in";
  EXPECT_TRUE(profile.GetIsChecked());
  EXPECT_EQ(Sum(days, Diary::Elites), engine::SaveStore::GetInt("Elite_Die", 0));
  EXPECT_EQ(Sum(days, Diary::Spins), saved.SpinTimes());
  // Exchanges are counted per gem id, so the ids are added up, both ends included.
  int exchanged = 0;
  for (int id = GemsConfig::kFirstId; id <= GemsConfig::kLastId; ++id) exchanged += GemsConfig::GetTimesByID(id);
  EXPECT_EQ(Sum(days, Diary::GemsExchanged), exchanged);
}

}  // namespace
