#pragma once
// One runner, two clocks: a window with real time, or headless with a simulated clock that
// advances by the target frame time as fast as the CPU allows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WindowPlacement.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct RunOptions {
  bool headless = false;
  double seconds = 0.0;  // 0: until quit (window) or the default demo length (headless)
  std::string screenshot;
  double screenshotAt = 0.0;
  std::string dataDir;
  std::string lang;
  bool debug = false;
  bool autoplay = false;
  bool quiet = false;  // the console shows only warnings and errors (the log file keeps every line)
  std::optional<uint64_t> seed;
  std::string icon;  // the window's icon, an asset path; empty: the system's default
  std::optional<int64_t> startTime;  // headless: the calendar's start, seconds since 1970 (UTC)
};

// The window (or an off-screen surface) and its SDL renderer. The render system paints the frame
// in the render phase; the display writes a requested screenshot and presents at the end of the
// frame, so the window and the screenshot show the same frame. A window of any size or fullscreen
// shows the whole portrait frame, letterboxed, and remembers where the player left it.
class Display final : public EngineSystem {
 public:
  static constexpr int kWidth = Screen::width;
  static constexpr int kHeight = Screen::height;

  ~Display() override;
  // Headless displays draw in software on SDL's dummy video driver. A window opens where
  // `placementFile` (when given) says it was left, and keeps that file up to date.
  bool Open(bool headless, const std::string& title, const std::string& placementFile = "");
  // Between the window and fullscreen on its display (the desktop's own mode, no mode switch).
  void ToggleFullscreen();
  bool fullscreen() const { return placement_.fullscreen; }
  // The windowed geometry and fullscreen state, as the file gets them.
  const WindowPlacement& placement() const { return placement_; }
  // Writes the placement file now if anything changed since it was last written.
  void SavePlacement();
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool headless() const { return headless_; }
  // Renderers draw only when this is true (headless runs draw just the frames they save).
  bool drawThisFrame() const { return drawThisFrame_; }
  // Headless: draw every frame anyway (benchmarks, tests that look at frames).
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  // Keeps a copy of each drawn frame's pixels, read before it is presented.
  void SetKeepFrames(bool on) { keepFrames_ = on; }
  // The last kept frame, RGBA, kWidth × kHeight, rows top to bottom; empty before the first.
  const std::vector<uint8_t>& lastFrame() const { return lastFrame_; }
  void RequestScreenshot(std::string path, double atSeconds);
  bool screenshotWritten() const { return screenshotWritten_; }
  // The current frame's pixels, RGBA, kWidth × kHeight.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;
  bool SavePng(const std::string& path) const;

  void OnEvent(const SDL_Event& event) override;
  void OnInput() override;
  void OnRender() override;
  void OnFrameEnd() override;
  bool RunsWhileSuspended() const override { return true; }

 private:
  // The saved placement when it can be used (a line in the log says why when not), else the default.
  WindowPlacement StartPlacement();
  WindowPlacement DefaultPlacement() const;
  // Takes the window's geometry while it is a normal window (not fullscreen, maximised or minimised).
  void NoteGeometry();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool headless_ = true;
  bool drawThisFrame_ = true;
  bool drawEveryFrame_ = false;
  bool keepFrames_ = false;
  std::vector<uint8_t> lastFrame_;
  std::string screenshotPath_;
  double screenshotAt_ = 0.0;
  bool screenshotWritten_ = false;
  bool screenshotTried_ = false;
  std::string placementFile_;
  WindowPlacement placement_;
  bool placementDirty_ = false;
  // Until this time on the run's clock, the desktop's first move of the window is undone.
  double placeAgainUntil_ = 0.0;
  double placementChangedAt_ = 0.0;
};

// The line a long headless run keeps up to date on a terminal: the simulated time out of the run's
// length, what the game reports (`status`, may be empty) and simulated seconds per real second.
std::string ProgressLine(double simulated, double length, double speed, std::string_view status);

class Runner {
 public:
  // The exit status when an essential file cannot be used (Application::FailStartup).
  static constexpr int kStartupFailedExit = 3;
  // Headless runs this long (simulated seconds) or longer show a progress line on a terminal.
  static constexpr double kLongRun = 60.0;

  explicit Runner(RunOptions options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  World& world() { return *world_; }
  const RunOptions& options() const { return options_; }
  Display* display() { return display_; }
  // Runs until the time is up (headless) or the player quits (window). Returns the exit code.
  int Run();
  // What the game adds to the progress line (its level, say); asked a few times a second.
  void SetProgressStatus(std::function<std::string()> status) { progressStatus_ = std::move(status); }

  static std::string DefaultDataDir();

 private:
  int RunWindowed();
  int RunHeadless();
  void Finish();
  int StartupFailed();

  RunOptions options_;
  std::function<std::string()> progressStatus_;
  std::unique_ptr<World> world_;
  Display* display_ = nullptr;
  bool sdlVideo_ = false;
};

}  // namespace engine
