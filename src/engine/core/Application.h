#pragma once
// Facts about the running application and the reports it receives from the platform.
#include <functional>
#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct ApplicationState {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  int targetFrameRate = -1;  // -1: the platform default (60 here)
  int sleepTimeout = SleepTimeout::SystemSetting;
  bool multiTouchEnabled = true;
  std::string platform = "LinuxPlayer";
  std::string version;
  std::string deviceModel;
  std::string persistentDataPath;
  bool isFocused = true;
  bool isPaused = false;
  bool isHeadless = false;
  bool quitRequested = false;
  // Why the start-up stopped (an essential file that cannot be used); empty while all is well.
  std::string startupFailure;
  // How a URL is opened; the window runner sets one, headless runs only log the request.
  std::function<bool(const std::string&)> openUrl;
  // Asked when the player closes the window; false keeps the application running (the game asks
  // first). Nothing else asks it: a run that ends by time or by a stop signal just quits.
  std::function<bool()> wantsToQuit;
};

// Facade over the current world's application state.
struct Application {
  static ApplicationState& state();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static const std::string& persistentDataPath();
  static const std::string& version();
  static const std::string& platform();
  static bool OpenURL(const std::string& url);
  static void Quit();
  // The player asks to close the application (the window's close button): quits unless
  // wantsToQuit answers false.
  static void RequestQuit();
  // The game cannot start: logs the reason once and asks to quit; the runner ends the process with
  // Runner::kStartupFailedExit. Only the first reason is kept: what follows is usually its echo.
  static void FailStartup(const std::string& message);
  static bool startupFailed();
};

}  // namespace engine
