#pragma once
// Headless sessions: a plan of play and away periods ("15m,4h15m,10m" …), each play period a real start
// of the game with the scripted player on the calendar where the last one left off, each away period
// the time between a quit and the next start. Real restarts, not one process, so every session loads
// its save, meets its offline reward and the day's changes as a player's device does, and nothing in
// memory can carry over that a restart would lose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SessionPeriod {
  int64_t play = 0;  // seconds of play
  int64_t away = 0;  // seconds away after it
};

// "20m,4h,15m,9h": play, away, play, away …; units d, h, m, s, which may be joined ("4h15m"). A trailing
// play period has no time away. Empty for a plan that cannot be read (`problem` says why).
std::vector<SessionPeriod> ParseSessionPlan(const std::string& text, std::string* problem = nullptr);

// A day of three sessions from 08:00: 15 min, at 12:30 10 min, at 19:30 25 min.
const char* DaySessionPlan();

struct SessionRun {
  std::string program;  // this program
  std::vector<SessionPeriod> plan;
  std::optional<int> days;     // repeat the plan until this many days have passed; otherwise once
  int64_t startTime = 0;       // seconds since 1970 (UTC)
  std::string dataDir;         // empty: a new profile in a temporary folder, removed after
  std::optional<uint64_t> seed;  // the n-th session plays seed + n
  std::string videos, lang, lifetimeReport;
};

// Runs the sessions one after another; the exit code of the first that fails, or 0.
int RunSessions(const SessionRun& run);

// 08:00 local time today, in seconds since 1970.
int64_t ThisMorning();
