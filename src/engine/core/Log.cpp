/*
 * Sends each log line to one shared spdlog logger and then to the registered listeners. All state
 * sits in a single function-local object guarded by two locks: one for the logger and the listener
 * list, one held while listeners run. Where both are needed, the call lock is taken first, and the
 * state lock is never held during a callback, so a listener may itself log. Init installs the
 * console and optional file sinks, but writing before it also works, on a console logger made on
 * demand. The crash path goes round the listeners and, if need be, the logger too.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/LogCrash.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  // Held while listeners run: lines from several threads reach a listener one at a time, and a
  // listener removed is never called afterwards. Re-entrant, for a listener that logs.
  std::recursive_mutex callMutex;
  std::shared_ptr<spdlog::logger> logger;
  std::string filePath;  // empty without a log file
  bool enabled = true;
  bool quietConsole = false;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextListener = 1;
};

LogState& S() {
  static LogState s;
  return s;
}

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] %v";

std::shared_ptr<spdlog::logger> MakeConsoleLogger(bool quiet) {
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // Quiet mode raises the threshold of this sink only; the logger itself stays at info, so a file
  // sink still receives the info lines.
  console->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
  auto logger = std::make_shared<spdlog::logger>("game", console);
  logger->set_pattern(kPattern);
  logger->set_level(spdlog::level::info);
  return logger;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Init(const std::string& directory, bool quietConsole) {
  // The new logger is completed outside the lock and swapped in at the end, so other threads keep
  // using the previous one meanwhile.
  auto logger = MakeConsoleLogger(quietConsole);
  std::string filePath;
  if (!directory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    try {
      const std::string path = (std::filesystem::path(directory) / "block-bastion.log").string();
      auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 4 * 1024 * 1024, 2);
      file->set_level(spdlog::level::info);
      logger->sinks().push_back(file);
      filePath = path;
    } catch (const spdlog::spdlog_ex& e) {
      // A file that cannot be opened is not fatal: filePath stays empty and the console carries on
      // alone.
      logger->warn("Log file unavailable in {}: {}", directory, e.what());
    }
  }
  logger->flush_on(spdlog::level::warn);
  std::lock_guard lock(S().mutex);
  S().logger = logger;
  S().filePath = filePath;
  S().quietConsole = quietConsole;
}

void Log::SetStatusLineShown(bool shown) {
  std::lock_guard lock(S().mutex);
  if (!S().logger || S().logger->sinks().empty()) return;
  // The console sink is always the first.
  auto& console = S().logger->sinks().front();
  // Hiding the status line goes back to the threshold chosen in Init, so a quiet console stays
  // quiet.
  console->set_level(shown || S().quietConsole ? spdlog::level::warn : spdlog::level::info);
  // The carriage return and the erase-to-end-of-line sequence wipe the status text before the log
  // line is printed over it.
  console->set_pattern(shown ? std::string("\r\033[K") + kPattern : std::string(kPattern));
}

void Log::Shutdown() {
  std::lock_guard lock(S().mutex);
  if (S().logger) S().logger->flush();
  // A later Write makes a console-only logger, while filePath stays set for the crash path.
  S().logger.reset();
}

void Log::SetEnabled(bool enabled) { S().enabled = enabled; }
bool Log::Enabled() { return S().enabled; }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = S();
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    if (!s.logger) s.logger = MakeConsoleLogger(false);
    s.logger->log(ToSpd(level), "{}", line);
    if (s.listeners.empty()) return;
    // Listeners are called from a copy, since a callback may add or remove entries and would
    // otherwise change the list being walked.
    listeners = s.listeners;
  }
  std::lock_guard calling(s.callMutex);
  for (auto& entry : listeners) {
    const int id = entry.first;
    // The copy can be out of date by now: if listener 1 removes listener 2 while handling this
    // line, 2 is still in the copy and is skipped here.
    const bool live = [&] {
      std::lock_guard lock(s.mutex);
      return std::any_of(s.listeners.begin(), s.listeners.end(), [id](const auto& l) { return l.first == id; });
    }();
    if (live) entry.second(level, line);
  }
}

void Log::WriteAndFlushInCrash(LogLevel level, std::string_view line) {
  LogState& s = S();
  // Taken by polling, up to 200 tries a millisecond apart, so a crash waits roughly 0.2 seconds at
  // most before falling back to the file.
  std::unique_lock lock(s.mutex, std::defer_lock);
  // Another thread that logs lets go within microseconds; the crashed one never does.
  for (int i = 0; i < 200 && !lock.try_lock(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (lock.owns_lock()) {
    if (!s.logger) s.logger = MakeConsoleLogger(false);
    s.logger->log(ToSpd(level), "{}", line);
    s.logger->flush();
    return;
  }
  // Read without the lock: it only changes in Init, never while the game runs.
  if (s.filePath.empty()) return;
  // Plain system calls need neither the logger nor its lock. Without O_CREAT, only a log file that
  // already exists is written to.
  const int fd = open(s.filePath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;
  const std::string text = fmt::format("[crash] {}\n", line);
  (void)!write(fd, text.data(), text.size());
  close(fd);
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(S().mutex);
  // Ids count up from 1 and are not handed out again, so removing a stale id cannot hit a newer
  // listener.
  S().listeners.emplace_back(S().nextListener, std::move(listener));
  return S().nextListener++;
}

void Log::RemoveListener(int id) {
  // Waits for a line being delivered on another thread, so once this returns the listener's
  // captured data may be destroyed. Being recursive, the lock also lets a listener remove itself.
  std::lock_guard calling(S().callMutex);
  std::lock_guard lock(S().mutex);
  std::erase_if(S().listeners, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
  // The listener holds this object's address, which is why the class cannot be copied and the
  // destructor must unregister it.
  id_ = Log::AddListener([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  // Counts matching lines, not occurrences: a line holding the text twice adds one.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [text](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
