#pragma once
// The game's log: three levels, console and file. Lines are free text, never a secret.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {

// Console always; a file in `directory` when it is not empty. Safe to call again.
void Init(const std::string& directory, bool quietConsole = false);
void Shutdown();
void SetEnabled(bool enabled);
// While a status line is kept on the terminal: the console shows only warnings and errors, each first
// clearing that line.
void SetStatusLineShown(bool shown);
bool Enabled();
void Write(LogLevel level, std::string_view line);

inline void Info(std::string_view line) { Write(LogLevel::Info, line); }
inline void Warn(std::string_view line) { Write(LogLevel::Warning, line); }
inline void Error(std::string_view line) { Write(LogLevel::Error, line); }
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

using Listener = std::function<void(LogLevel, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace Log

// Collects every line written while it lives; tests read what the game logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
