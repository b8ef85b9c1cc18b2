// Block Bastion: parses the command line, builds the runner and starts "LoadScene" (or the scene
// named with --scene, for engine demos and trying out single screens).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "app/FrameRate.h"
#include "app/GameTypes.h"
#include "app/LoadController.h"
#include "app/Sessions.h"
#include "autoplay/Autoplay.h"
#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "locale/LanguageConfig.h"
#include "net/HttpHelper.h"
#include "play/Managers.h"
#include "sdk/VideoOverlay.h"

namespace {

// The shell's convention for a command line that cannot be used.
constexpr int kUsageError = 2;

// The number the whole text spells, when it is finite.
std::optional<double> FiniteNumber(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Besides unreadable or out-of-range text, this refuses leftovers, as in "5s", and "inf" or
  // "nan", which from_chars accepts as numbers.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A CLI11 validator returns an empty string for a good value and the message to show for a bad
// one. Zero is caught ahead of the general message so that its reply can say how to get an
// open-ended run.
const CLI::Validator kRunLength(
    [](std::string& text) -> std::string {
      auto v = FiniteNumber(text);
      if (v && *v == 0) return "0 is not a run length: leave --seconds out to run until you quit (headless: 10 s)";
      if (!v || *v < 0) return fmt::format("\"{}\" is not a run length: give a positive number of seconds", text);
      return {};
    },
    "SECONDS > 0");

const CLI::Validator kTime(
    [](std::string& text) -> std::string {
      auto v = FiniteNumber(text);
      if (!v || *v < 0) return fmt::format("\"{}\" is not a time: give a number of seconds from 0 up", text);
      return {};
    },
    "SECONDS >= 0");

// Unsigned from_chars takes no minus sign, so "-1" is refused instead of wrapping to a huge seed;
// 18446744073709551616, one past the top, comes back as out of range.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return fmt::format("\"{}\" is not a seed: give a whole number from 0 to {}", text, UINT64_MAX);
      }
      return {};
    },
    "0..2^64-1");

const CLI::Validator kAway(
    [](std::string& text) -> std::string {
      int64_t value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value <= 0) {
        return fmt::format("\"{}\" is not a time away: give a whole number of seconds above 0", text);
      }
      return {};
    },
    "SECONDS > 0");

// "2027-01-05T08:00" (seconds optional, a space for the T allowed) in local time, or whole seconds since
// 1970 in universal time.
std::optional<int64_t> StartTime(const std::string& text) {
  // A bare whole number is tried first, so "2027" means 2027 seconds after 1970, not a year.
  // "2027-01-05T08:00" stops at the first dash, leaves text over and goes on to the date form.
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return seconds;
  std::tm t{};
  int used = 0;
  // The result counts the five stored numbers but neither the skipped T or space nor %n, so 5
  // means that the text matched through the minutes. `used` is then the length read, 16 for
  // "2027-01-05T08:00".
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &used) != 5) {
    return std::nullopt;
  }
  // Without seconds `used` can equal the length; a std::string gives '\0' at that index, so the
  // test is simply false.
  if (text[static_cast<size_t>(used)] == ':') {
    int more = 0;
    if (std::sscanf(text.c_str() + used, ":%2d%n", &t.tm_sec, &more) != 1) return std::nullopt;
    used += more;
  }
  if (static_cast<size_t>(used) != text.size()) return std::nullopt;
  // mktime rewrites t, so the figures as typed are kept for the comparison below. tm counts years
  // from 1900 and months from 0: 2027-01 becomes 127 and 0.
  const std::tm asked = t;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  // -1 has mktime work out whether daylight saving applies on that date; 0 would take a summer
  // time as standard time and land an hour off.
  t.tm_isdst = -1;
  const std::time_t made = std::mktime(&t);
  // mktime mends 2027-02-30 into March: such a date was not meant.
  if (made == -1 || t.tm_mday != asked.tm_mday || t.tm_hour != asked.tm_hour || t.tm_min != asked.tm_min) {
    return std::nullopt;
  }
  return static_cast<int64_t>(made);
}

// Just the message is used here: the parsed plan is dropped, and main() parses the same text again
// once the command line has been accepted.
const CLI::Validator kSessionPlan(
    [](std::string& text) -> std::string {
      std::string problem;
      ParseSessionPlan(text, &problem);
      return problem;
    },
    "PLAN");

const CLI::Validator kStartTime(
    [](std::string& text) -> std::string {
      if (StartTime(text)) return {};
      return fmt::format("\"{}\" is not a start time: give a local date and time such as 2027-01-05T08:00, or "
                         "seconds since 1970",
                         text);
    },
    "TIME");

std::string LanguageList() {
  std::string names;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (i) names += ", ";
    names += LanguageName(static_cast<Language>(i));
  }
  return names;
}

const CLI::Validator kLanguage(
    [](std::string& text) -> std::string {
      if (LanguageFromName(text)) return {};
      return fmt::format("\"{}\" is not a language: use one of {}", text, LanguageList());
    },
    "CODE");

// "--lang=" gives CLI11 no value to check; an empty value is never meant.
void RefuseEmptyValues(int argc, char** argv) {
  // main() calls this before cli.parse() and inside the same try, so the error leaves by the same
  // route as CLI11's own. What follows a bare "--" is positional, hence the early return.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return;
    // The first "=" must also be the last character: "--lang=" is refused, while "--data-dir=a="
    // does carry a value and passes.
    if (arg.size() > 3 && arg.starts_with("--") && arg.ends_with("=") && arg.find('=') == arg.size() - 1) {
      throw CLI::ValidationError(std::string(arg.substr(0, arg.size() - 1)), "needs a value after the \"=\"");
    }
  }
}

// Tried once before the run, so a path that cannot take the picture fails at start.
std::string ScreenshotProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file(path);
  if (fs::is_directory(file, ec)) return "it is a folder";
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return ec.message();
  }
  // This must be read before fopen, which creates a missing file. Append mode leaves the contents
  // of an existing picture alone; a file that the trial itself made is removed again, while
  // folders created for it stay.
  bool existed = fs::exists(file, ec);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  if (!existed) fs::remove(file, ec);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Block Bastion — merge tanks, break bricks."};
  engine::RunOptions opt;
  opt.icon = "Icon/128.png";
  uint64_t seed = 0;
  std::string scene = "LoadScene";
  cli.add_flag("--headless", opt.headless, "Run without a window or sound, on a simulated clock");
  // The option pointers are kept because they tell later whether the user gave the option at all,
  // which the bound variable alone cannot show.
  auto* secondsOpt =
      cli.add_option("--seconds", opt.seconds, "Run length in seconds (headless default 10; a window: until quit)")
          ->check(kRunLength);
  auto* autoplayOpt =
      cli.add_flag("--autoplay", opt.autoplay, "Let a scripted player buy, merge, place tanks and collect rewards");
  std::string progressCsv;
  auto* progressOpt = cli.add_option("--progress-csv", progressCsv,
                                     "With --autoplay: write a progress line per simulated minute here");
  std::string statsCsv;
  auto* statsOpt = cli.add_option("--stats", statsCsv,
                                  "With --autoplay: a line per simulated minute of what the run holds (objects, "
                                  "routines, tweens, bodies, pooled objects, listeners, memory)")
                       ->needs(autoplayOpt);
  std::string lifetimeReport;
  cli.add_option("--lifetime-report", lifetimeReport,
                 "With --autoplay: add a row per calendar day played to this CSV file (what was offered and taken, "
                 "where the player stood); --sessions and --days start it afresh")
      ->needs(autoplayOpt);
  std::string sessionPlan;
  auto* sessionsOpt =
      cli.add_option("--sessions", sessionPlan,
                     "With --headless --autoplay: play and away periods, each session a real start of the game "
                     "(such as 20m,4h,15m,9h); once, or repeated for --days")
          ->check(kSessionPlan)
          ->needs(autoplayOpt);
  int days = 0;
  auto* daysOpt = cli.add_option("--days", days,
                                 fmt::format("With --headless --autoplay: this many days of sessions (the plan of "
                                             "--sessions, or a day of three: {})",
                                             DaySessionPlan()))
                      ->check(CLI::Range(1, 3650))
                      ->needs(autoplayOpt);
  auto* shot = cli.add_option("--screenshot", opt.screenshot, "Write a PNG of the frame at --at seconds");
  auto* atOpt = cli.add_option("--at", opt.screenshotAt, "Time of the screenshot, in seconds (within --seconds)")
      ->check(kTime)
      ->needs(shot);
  std::string shotSubject;
  cli.add_option("--shot", shotSubject,
                 "With --autoplay, --screenshot and --seconds: from --at on, the player waits for this moment, has "
                 "the picture taken and quits (battle, merge, or shop / checkin: that button pressed)")
      ->check(CLI::IsMember(Autoplay::ShotSubjects()))
      ->needs(autoplayOpt)
      ->needs(shot)
      ->needs(secondsOpt);
  cli.add_option("--data-dir", opt.dataDir, "Folder of the save database and the log");
  cli.add_option("--lang", opt.lang, "Switch to this language right after start-up (US, CN, DE, RU …)")
      ->check(kLanguage);
  cli.add_flag("--quiet", opt.quiet, "Show only warnings and errors on the console (the log file keeps every line)");
  cli.add_flag("--debug", opt.debug, "Show the debug button and the frame-rate overlay");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of every random draw, for reproducible runs")->check(kSeed);
  std::string videos;
  auto* videosOpt = cli.add_option("--videos", videos,
                                   "How rewarded videos end: watch (to the end), skip (closed at once) or none "
                                   "(never available); default with --autoplay: watch; otherwise the player "
                                   "closes them (headless: watched to the end)")
                        ->check(CLI::IsMember({"watch", "skip", "none"}));
  // 0 stands for "not given", since kAway refuses it on the command line.
  int64_t away = 0;
  cli.add_option("--away", away, "Start as if the player had left this many seconds ago (the offline reward)")
      ->check(kAway);
  std::string startTime;
  cli.add_option("--start-time", startTime,
                 "Headless: the calendar starts here (a local time such as 2027-01-05T08:00, or seconds since "
                 "1970) and runs on with the simulated time; default: now")
      ->check(kStartTime);
  cli.add_option("--scene", scene, "Start this scene instead of LoadScene (such as EngineDemo)");
  try {
    RefuseEmptyValues(argc, argv);
    cli.parse(argc, argv);
    // Rules about combinations wait until parsing has filled in the values. ValidationError is a
    // ParseError, so they end in the catch below like any other usage error.
    if ((*sessionsOpt || *daysOpt) && !opt.headless) throw CLI::ValidationError("--sessions/--days", "need --headless");
    for (const CLI::Option* single : {secondsOpt, progressOpt, statsOpt, shot}) {
      if ((*sessionsOpt || *daysOpt) && *single) {
        throw CLI::ValidationError(single->get_name(), "is for one run, not for --sessions or --days");
      }
    }
    // Equal times pass: with --seconds 10, --at 10 is accepted and --at 11 is refused.
    if (*atOpt && *secondsOpt && opt.screenshotAt > opt.seconds) {
      throw CLI::ValidationError("--at", fmt::format("{} is after the end of the run (--seconds {})", opt.screenshotAt,
                                                     opt.seconds));
    }
  } catch (const CLI::ParseError& e) {
    // cli.exit prints the help or the error. It returns 0 for --help, which is kept; CLI11's
    // various error codes all become 2.
    return cli.exit(e) == 0 ? 0 : kUsageError;
  }
  // Copied only when the option was given, so --seed 0 counts as a real seed and is not mistaken
  // for none.
  if (*seedOpt) opt.seed = seed;
  if (!startTime.empty()) opt.startTime = StartTime(startTime);
  // This branch returns before a Runner is built in this process. RunSessions is handed just what
  // is copied into `run`, so a new option that should hold for sessions needs its own line here.
  if (*sessionsOpt || *daysOpt) {
    SessionRun run;
    std::error_code ec;
    // The link names the running binary even when the shell found it through PATH; argv[0] is the
    // fallback when the link cannot be read.
    run.program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) run.program = argv[0];
    run.plan = ParseSessionPlan(*sessionsOpt ? sessionPlan : DaySessionPlan());
    if (*daysOpt) run.days = days;
    run.startTime = opt.startTime.value_or(ThisMorning());
    run.dataDir = opt.dataDir;
    run.seed = opt.seed;
    run.videos = videos;
    run.lang = opt.lang;
    run.lifetimeReport = lifetimeReport;
    return RunSessions(run);
  }
  // An explicit --videos wins over the autoplay default. With neither, the overlay keeps the mode
  // it already has.
  if (*videosOpt) {
    VideoOverlay::SetMode(VideoOverlay::ParseMode(videos));
  } else if (opt.autoplay) {
    VideoOverlay::SetMode(VideoMode::Watch);
  }
  // Tried before the Runner is built, so a bad path costs no start-up. It exits with 1, apart from
  // the 2 used for an unusable command line.
  if (!opt.screenshot.empty()) {
    if (std::string problem = ScreenshotProblem(opt.screenshot); !problem.empty()) {
      fmt::print(stderr, "The screenshot cannot be written to {}: {}\n", opt.screenshot, problem);
      return 1;
    }
  }

  engine::Runner runner(opt);
  // These statics and the type registration come before LoadScene() below, so they are in place
  // when the first scene is built.
  LoadController::startLanguage = opt.lang;
  LoadController::startAwaySeconds = away;
  RegisterGameTypes();
  engine::World& world = runner.world();
  runner.SetProgressStatus([]() -> std::string {
    if (!PlayerManager::HasInstance()) return {};  // still starting
    const GameData& d = Data();
    return fmt::format("level {} stage {} · merge level {}", d.GetLevel(), d.GetStage(), d.GetMergeLevel());
  });
  GameConst::IsDebug = opt.debug;
  if (opt.debug) FrameRate::Create(world);
  if (opt.autoplay) {
    Autoplay& player = Autoplay::Create(world, progressCsv, lifetimeReport);
    player.statsCsv = statsCsv;
    if (!shotSubject.empty()) player.SetShot(shotSubject, opt.screenshot, opt.screenshotAt);
  }
  // A failed load passes the loader's error to FailStartup; Run() is still called afterwards, and
  // its result becomes the exit code.
  if (!world.scenes().LoadScene(scene)) engine::Application::FailStartup(world.scenes().lastError());
  // The status is held so that requests can be stopped after the loop has ended but before
  // `runner` is destroyed on return.
  const int status = runner.Run();
  // Requests still under way are cut short rather than holding the exit for their time-out.
  HttpHelper::Shutdown();
  return status;
}
