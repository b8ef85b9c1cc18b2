/*
 * Plays out a schedule by starting the game as a child process once per play period.
 * ParseSessionPlan turns the text into periods; RunSessions walks them with a simulated clock, and
 * Play starts each child with that clock's time and the common data folder, then waits for it.
 * That folder is what carries the save from one session to the next. A stop signal only sets
 * g_stop, which Play checks when its wait is interrupted and RunSessions checks after each
 * session.
 */
#include "app/Sessions.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

extern char** environ;

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnStop(int) { g_stop = 1; }

// "4h15m" → 15300; nullopt for anything else.
std::optional<int64_t> Duration(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int64_t total = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    // Refuses a missing number, a missing unit ("90") and more than six digits; the limit keeps
    // stoll from throwing and each product far inside int64_t.
    if (digits == i || digits == text.size() || digits - i > 6) return std::nullopt;
    const int64_t n = std::stoll(text.substr(i, digits - i));
    switch (text[digits]) {
      case 'd': total += n * 86400; break;
      case 'h': total += n * 3600; break;
      case 'm': total += n * 60; break;
      case 's': total += n; break;
      default: return std::nullopt;
    }
    i = digits + 1;
  }
  return total;
}

std::string Clock(int64_t utc) {
  std::time_t t = static_cast<std::time_t>(utc);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// One session: the game headless with the scripted player; its exit code, or a signal's 128 + n.
int Play(const SessionRun& run, const std::string& dataDir, int64_t start, int64_t seconds, int index) {
  std::vector<std::string> args = {run.program, "--headless", "--autoplay", "--quiet", "--seconds", std::to_string(seconds),
                                   "--start-time", std::to_string(start), "--data-dir", dataDir};
  if (run.seed) args.insert(args.end(), {"--seed", std::to_string(*run.seed + static_cast<uint64_t>(index))});
  if (!run.videos.empty()) args.insert(args.end(), {"--videos", run.videos});
  if (!run.lang.empty()) args.insert(args.end(), {"--lang", run.lang});
  if (!run.lifetimeReport.empty()) args.insert(args.end(), {"--lifetime-report", run.lifetimeReport});
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The session's own report lines stay in its log; its warnings and errors reach the terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so that result, not errno, goes to strerror.
  const int failed = posix_spawn(&pid, run.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    fmt::print(stderr, "The game could not be started for a session ({}): {}\n", run.program, std::strerror(failed));
    return 1;
  }
  int status = 0;
  bool passedOn = false;
  // The handler is installed without SA_RESTART, so a signal can end waitpid with EINTR; waiting
  // again still collects the child's exit status.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
    // A stop asked of the sessions is passed on: the session saves and quits as a game does.
    if (g_stop && !passedOn) {
      kill(pid, SIGTERM);
      passedOn = true;
    }
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

std::vector<SessionPeriod> ParseSessionPlan(const std::string& text, std::string* problem) {
  std::vector<SessionPeriod> plan;
  size_t from = 0;
  bool play = true;
  // The "<=" lets an empty last part be read, so "20m," and an empty text are refused.
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string part = text.substr(from, comma - from);
    const auto seconds = Duration(part);
    if (!seconds || (play && *seconds == 0)) {
      if (problem) {
        *problem = fmt::format("\"{}\" is not a {}: give a time such as 20m, 4h or 4h15m", part,
                               play ? "time of play above 0" : "time away");
      }
      return {};
    }
    if (play) {
      plan.push_back({*seconds, 0});
    } else {
      // The first part is always play, so back() has an entry to fill. "20m,4h,15m" becomes {1200,
      // 14400} and {900, 0}.
      plan.back().away = *seconds;
    }
    play = !play;
    from = comma + 1;
  }
  return plan;
}

// The six periods add up to 24 hours, so a repeat starts exactly 86400 seconds after the one
// before.
const char* DaySessionPlan() { return "15m,4h15m,10m,6h50m,25m,12h5m"; }

int64_t ThisMorning() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  t.tm_hour = 8;
  t.tm_min = 0;
  t.tm_sec = 0;
  // With -1, mktime works out whether daylight saving holds at 08:00, which can differ from now on
  // a changeover day.
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

int RunSessions(const SessionRun& run) {
  namespace fs = std::filesystem;
  std::string dataDir = run.dataDir;
  const bool temporary = dataDir.empty();
  std::error_code ec;
  if (temporary) {
    // mkdtemp writes the final name over the X's in place, so the path needs a writable string.
    std::string pattern = (fs::temp_directory_path(ec) / "block-bastion-sessions-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      fmt::print(stderr, "No folder for the sessions' profile: {}\n", std::strerror(errno));
      return 1;
    }
    dataDir = pattern;
  }
  // The report tells of this run's days only.
  if (!run.lifetimeReport.empty()) fs::remove(run.lifetimeReport, ec);
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
  // With days set, a session starts only while now is before this end, but it may run past it.
  const int64_t end = run.days ? run.startTime + int64_t{*run.days} * 86400 : INT64_MAX;
  int64_t now = run.startTime;
  int status = 0;
  // The plan once, or round and round until the days are over.
  for (size_t i = 0; status == 0 && !run.plan.empty() && (run.days ? now < end : i < run.plan.size()); ++i) {
    const SessionPeriod& p = run.plan[i % run.plan.size()];
    fmt::print("Session {}: {}, {} min of play\n", i + 1, Clock(now), p.play / 60);
    std::fflush(stdout);
    status = Play(run, dataDir, now, p.play, static_cast<int>(i));
    if (g_stop) {
      fmt::print(stderr, "Stopped after session {}\n", i + 1);
      // A stop ends the run even when the child quit cleanly: its 0 becomes 130.
      status = status ? status : 130;
    } else if (status != 0) {
      fmt::print(stderr, "Session {} ended with exit code {}; the sessions stop here\n", i + 1, status);
    }
    // Time moves by the plan, not the real clock: 08:00 plus 15 min of play and 4 h 15 min away
    // makes 12:30.
    now += p.play + p.away;
  }
  if (temporary) {
    fs::remove_all(dataDir, ec);
  } else {
    fmt::print("The profile is in {}\n", dataDir);
  }
  if (!run.lifetimeReport.empty() && status == 0) fmt::print("Lifetime report: {}\n", run.lifetimeReport);
  return status;
}
