#include "engine/core/Runner.h"

#include <SDL.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/WindowReports.h"
#include "engine/input/Input.h"
#include "engine/EngineTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Texture.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
std::atomic<bool> g_stopSignal{false};
void OnStopSignal(int) { g_stopSignal = true; }

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // A closed terminal: save and quit like any other request to stop.
  sigaction(SIGHUP, &sa, nullptr);
}

// The window keeps the system's default icon when its own is missing (logged here) or unreadable (by the loader).
void SetWindowIcon(SDL_Window* window, const std::string& asset) {
  std::string file = Assets::Resolve(asset);
  if (file.empty()) {
    Log::Warn("Window icon {} not found", asset);
    return;
  }
  auto icon = Texture::Load(file, asset);
  if (icon && icon->surface()) SDL_SetWindowIcon(window, icon->surface());
}

// The target frame time; the platform default of 60 when none is set.
double FrameSeconds(World& w) {
  int fps = w.app().targetFrameRate;
  return 1.0 / (fps > 0 ? fps : 60);
}
}  // namespace

// ---- Display ----

Display::~Display() {
  if (renderer_) {
    Texture::ReleaseRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

bool Display::Open(bool headless, const std::string& title, const std::string& placementFile) {
  headless_ = headless;
  if (headless) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    window_ = SDL_CreateWindow(title.c_str(), 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    drawThisFrame_ = false;
  } else {
    placementFile_ = placementFile;
    placement_ = StartPlacement();
    const WindowRect& r = placement_.rect;
    window_ = SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    placeAgainUntil_ = 0.25;
    if (window_) {
      if (placement_.fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warn("Fullscreen could not start: {}", SDL_GetError());
        placement_.fullscreen = false;
      }
      // A software renderer's frame goes to the window as it is: handing it to a GL texture first
      // costs a quarter of the frame on Mesa's rasteriser.
      const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      SDL_RendererInfo info;
      if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info("Window renderer: {}", info.name);
    }
  }
  if (!window_ || !renderer_) {
    Log::Error("Display could not open: {}", SDL_GetError());
    return false;
  }
  // SDL starts with text input on; a text field turns it on while it has the focus.
  SDL_StopTextInput();
  SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

WindowPlacement Display::StartPlacement() {
  std::vector<WindowRect> displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
  }
  std::optional<WindowPlacement> saved;
  std::string why;
  if (!placementFile_.empty()) saved = LoadWindowPlacement(placementFile_, &why);
  const WindowPlacement chosen = ChooseWindowPlacement(saved, displays, DefaultPlacement(), why.empty() ? &why : nullptr);
  if (!why.empty()) Log::Warn("Window placement in {} ignored ({}); the window opens centred", placementFile_, why);
  // A file that was not used is replaced by what the window does now.
  placementDirty_ = !placementFile_.empty() && !(saved && *saved == chosen);
  return chosen;
}

WindowPlacement Display::DefaultPlacement() const {
  // The portrait frame fitted to the usable height of the first display, centred on it.
  SDL_Rect usable{0, 0, kWidth, kHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  float scale = std::min(1.0f, std::min(usable.h * 0.92f / kHeight, usable.w * 0.92f / kWidth));
  int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
  return {{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h}, false};
}

void Display::ToggleFullscreen() {
  if (!window_ || headless_) return;
  const bool on = !placement_.fullscreen;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("Fullscreen could not be switched {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  // Back where the window was left: a window that started fullscreen was never framed there, and
  // the desktop would put it a title bar lower.
  if (!on) {
    SDL_SetWindowSize(window_, placement_.rect.w, placement_.rect.h);
    placeAgainUntil_ = world().time().runTime + 1.0;
  }
  placement_.fullscreen = on;
  placementDirty_ = true;
  placementChangedAt_ = world().time().runTime;
}

void Display::NoteGeometry() {
  if (!window_ || headless_) return;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  if (r == placement_.rect) return;
  placement_.rect = r;
  placementDirty_ = true;
  placementChangedAt_ = world().time().runTime;
}

void Display::SavePlacement() {
  if (!placementDirty_ || placementFile_.empty()) return;
  placementDirty_ = false;
  std::string error;
  if (!SaveWindowPlacement(placementFile_, placement_, &error)) Log::Warn("Window placement not saved: {}", error);
}

void Display::OnEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MOVED:
      // The desktop framed the new (or no longer fullscreen) window where the window itself was
      // asked to be, a title bar lower at every start: placed again, now that its frame is known.
      if (placeAgainUntil_ > 0.0 && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
        placeAgainUntil_ = 0.0;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        if (x != placement_.rect.x || y != placement_.rect.y) {
          SDL_SetWindowPosition(window_, placement_.rect.x, placement_.rect.y);
          break;
        }
      }
      NoteGeometry();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: NoteGeometry(); break;
    default: break;
  }
}

void Display::RequestScreenshot(std::string path, double atSeconds) {
  screenshotPath_ = std::move(path);
  screenshotAt_ = atSeconds;
  screenshotWritten_ = false;
  screenshotTried_ = false;
}

void Display::OnInput() {
  if (!headless_) {
    // Nobody sees a minimised window.
    drawThisFrame_ = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
    return;
  }
  // Headless: draw only the frame a screenshot wants.
  drawThisFrame_ = drawEveryFrame_ || (!screenshotPath_.empty() && !screenshotTried_ &&
                                       world().time().runTime + 1e-9 >= screenshotAt_);
}

void Display::OnRender() {
  // The render system paints the frame; without one the frame is just cleared.
  if (!drawThisFrame_ || world().GetSystem<RenderSystem>()) return;
  SDL_SetRenderDrawColor(renderer_, 24, 28, 40, 255);
  SDL_RenderClear(renderer_);
}

void Display::OnFrameEnd() {
  // The desktop frames a window at once; a move after that is the player's.
  if (world().time().runTime > placeAgainUntil_) placeAgainUntil_ = 0.0;
  // A drag or a resize sends a stream of changes: the file is written once it has settled.
  if (placementDirty_ && world().time().runTime - placementChangedAt_ >= 0.5) SavePlacement();
  if (!drawThisFrame_) return;
  if (!screenshotPath_.empty() && !screenshotTried_) {
    if (world().time().runTime + 1e-9 >= screenshotAt_) {
      // One attempt: a path that fails once fails every frame, and the run reports it at the end.
      screenshotTried_ = true;
      screenshotWritten_ = SavePng(screenshotPath_);
      if (screenshotWritten_) Log::Info("Screenshot written: {}", screenshotPath_);
    }
  }
  if (keepFrames_ && !ReadPixels(lastFrame_)) lastFrame_.clear();
  SDL_RenderPresent(renderer_);
}

bool Display::ReadPixels(std::vector<uint8_t>& rgba) const {
  rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  SDL_Rect full{0, 0, kWidth, kHeight};
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow != kWidth || oh != kHeight) {
    // A window of another size: the frame lies in it where the logical size put it (bars around
    // it), and is sampled back to its own pixels from there.
    std::vector<uint8_t> raw(static_cast<size_t>(ow) * oh * 4);
    // Read in the output's own pixels, bars and all, not through the logical size's viewport.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, raw.data(), ow * 4) == 0;
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    if (!read) return false;
    const ScreenFit fit = ScreenFit::Of(ow, oh);
    // The centre of frame pixel i of n, in the `drawn` output pixels after `offset`.
    auto at = [](int i, int n, float offset, float scale, int size) {
      const int drawn = static_cast<int>(std::floor(static_cast<float>(n) * scale));
      return std::clamp(static_cast<int>(offset) + (2 * i + 1) * drawn / (2 * n), 0, size - 1);
    };
    for (int y = 0; y < kHeight; ++y) {
      const int sy = at(y, kHeight, fit.y, fit.scale, oh);
      for (int x = 0; x < kWidth; ++x) {
        const int sx = at(x, kWidth, fit.x, fit.scale, ow);
        std::memcpy(&rgba[(static_cast<size_t>(y) * kWidth + x) * 4], &raw[(static_cast<size_t>(sy) * ow + sx) * 4], 4);
      }
    }
    return true;
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  return SDL_RenderReadPixels(renderer_, &full, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4) == 0;
}

bool Display::SavePng(const std::string& path) const {
  std::vector<uint8_t> rgba;
  if (!ReadPixels(rgba)) {
    Log::Error("Screenshot failed: {}", SDL_GetError());
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4)) {
    Log::Error("Screenshot could not be written to {}", path);
    return false;
  }
  return true;
}

// ---- Runner ----

namespace {
std::string ClockText(double seconds) {
  const auto s = static_cast<long long>(std::max(0.0, seconds));
  if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}
}  // namespace

std::string ProgressLine(double simulated, double length, double speed, std::string_view status) {
  std::string line = fmt::format("sim {} / {}", ClockText(simulated), ClockText(length));
  if (!status.empty()) line += fmt::format(" · {}", status);
  line += speed >= 10.0 ? fmt::format(" · {:.0f}× real time", speed) : fmt::format(" · {:.1f}× real time", speed);
  return line;
}

std::string Runner::DefaultDataDir() {
  char* pref = SDL_GetPrefPath("", "block-bastion");
  std::string dir = pref ? pref : "./block-bastion-data/";
  SDL_free(pref);
  return dir;
}

Runner::Runner(RunOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  Log::Init(options_.dataDir, options_.quiet);

  WorldOptions wo;
  wo.headless = options_.headless;
  wo.dataDir = options_.dataDir;
  wo.randomSeed = !options_.seed.has_value();
  wo.seed = options_.seed.value_or(0);
  if (options_.startTime) wo.calendarStart = *options_.startTime * 1000;
  world_ = std::make_unique<World>(wo);
  world_->app().version = BB_VERSION;
  world_->app().deviceModel = "Desktop";

  InstallSignalHandlers();
  RegisterEngineTypes();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The mouse is one finger and touches are touches: neither should be copied into the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  bool wantDisplay = !options_.headless || !options_.screenshot.empty();
  if (wantDisplay) {
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      sdlVideo_ = true;
      auto& display = world_->AddSystem<Display>();
      const std::string placement =
          options_.headless ? "" : (std::filesystem::path(options_.dataDir) / kWindowPlacementFile).string();
      if (display.Open(options_.headless, "Block Bastion", placement)) {
        display_ = &display;
        if (!options_.headless && !options_.icon.empty()) SetWindowIcon(display.window(), options_.icon);
        if (!options_.screenshot.empty()) display.RequestScreenshot(options_.screenshot, options_.screenshotAt);
      }
    } else {
      Log::Error("Video could not start: {}", SDL_GetError());
    }
  }
  // Input first: the UI's events read the touches of the same frame.
  world_->GetOrAddSystem<InputSystem>();
  world_->GetOrAddSystem<RenderSystem>();
  world_->GetOrAddSystem<EventSystem>();
  if (!options_.headless) {
    world_->app().openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  }
}

Runner::~Runner() {
  world_.reset();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  Log::Shutdown();
}

int Runner::Run() {
  if (!world_->app().startupFailure.empty()) return StartupFailed();
  if (!options_.headless && !display_) {
    Log::Error("No window could be opened; running headless instead");
    options_.headless = true;
  }
  return options_.headless ? RunHeadless() : RunWindowed();
}

int Runner::RunHeadless() {
  World& w = *world_;
  // Without a length, a screenshot run ends right after its frame; otherwise the demo runs 10 s.
  double seconds = options_.seconds > 0 ? options_.seconds : (options_.screenshot.empty() ? 10.0 : 0.0);
  if (!options_.screenshot.empty()) seconds = std::max(seconds, options_.screenshotAt + 0.05);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // A long run on a terminal keeps one line up to date, a few times a second; the console then shows
  // only warnings and errors, each over that line (the log file keeps every line).
  const bool progress = seconds >= kLongRun && isatty(STDOUT_FILENO);
  const bool quietConsole = progress && isatty(STDERR_FILENO);
  if (quietConsole) Log::SetStatusLineShown(true);
  auto shown = start;  // the first line once there is a speed to tell
  // The run's clock, which goes on while the game is suspended, so every run ends.
  while (w.time().runTime + 1e-9 < seconds && !g_stopSignal && !w.app().quitRequested) {
    w.Frame(static_cast<float>(FrameSeconds(w)));
    if (!progress) continue;
    const auto now = Clock::now();
    if (now - shown < std::chrono::milliseconds(250)) continue;
    shown = now;
    const double real = std::chrono::duration<double>(now - start).count();
    const std::string line = ProgressLine(w.time().runTime, seconds, real > 0 ? w.time().runTime / real : 0.0,
                                          progressStatus_ ? progressStatus_() : std::string());
    std::fputs(("\r" + line + "\033[K").c_str(), stdout);
    std::fflush(stdout);
  }
  if (progress) {
    std::fputs("\r\033[K", stdout);
    std::fflush(stdout);
  }
  if (quietConsole) Log::SetStatusLineShown(false);
  if (!w.app().startupFailure.empty()) return StartupFailed();
  Finish();
  double real = std::chrono::duration<double>(Clock::now() - start).count();
  fmt::print("Headless run: {:.2f} s simulated in {} frames ({:.2f} s real); scene \"{}\", {} objects\n",
             w.time().runTime, w.time().runFrameCount, real, w.scenes().activeScene().name(), w.objectCount());
  if (!options_.screenshot.empty() && !(display_ && display_->screenshotWritten())) {
    Log::Error("No screenshot was written to {}", options_.screenshot);
    return 1;
  }
  return 0;
}

int Runner::RunWindowed() {
  World& w = *world_;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool running = true;
  WindowReports reports(w);
  while (running && !g_stopSignal && !w.app().quitRequested) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) Application::RequestQuit();
      if (e.type == SDL_WINDOWEVENT) reports.OnWindowEvent(e.window.event);
      // The window's own keys: the game never sees them (Alt+Enter would submit a text field).
      if (e.type == SDL_KEYDOWN && IsFullscreenKey(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0)) {
        display_->ToggleFullscreen();
        continue;
      }
      w.DispatchEvent(e);
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    w.Frame(dt);
    if (options_.seconds > 0 && w.time().runTime >= options_.seconds) running = false;
    // Cap the frame rate; the next frame's delta carries any oversleep.
    auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds(w)));
    auto left = frameEnd - Clock::now();
    if (left > std::chrono::milliseconds(1)) SDL_Delay(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
  }
  if (!w.app().startupFailure.empty()) return StartupFailed();
  Finish();
  return 0;
}

// The game never started, so there is nothing to wrap up or save: the reason was logged when it
// was reported; a player at a window also gets it in a box, as the window is about to vanish.
int Runner::StartupFailed() {
  if (!options_.headless && display_) {
    std::string text = "Block Bastion cannot start:\n" + world_->app().startupFailure;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Block Bastion", text.c_str(), display_->window());
  }
  return kStartupFailedExit;
}

void Runner::Finish() {
  if (g_stopSignal) Log::Info("Stop signal received; quitting");
  if (display_) display_->SavePlacement();
  world_->ReportQuit();
}

}  // namespace engine
