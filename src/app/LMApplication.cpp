/*
 * Keeps one application object alive across scenes and turns native messages into game calls. The
 * first object to wake registers itself, adds the sound player and becomes valid; a copy that
 * wakes while it is registered logs an error and does nothing in Update. Each frame the valid
 * object drains NativeMessages into Native_Callback, which splits, checks and dispatches each
 * message. Listeners for entering the background and for returning live in two static lists that
 * share one id counter.
 */
#include "app/LMApplication.h"

#include <charconv>

#include "audio/LMSound2D.h"
#include "engine/core/Log.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeMessages.h"

namespace {
// Accepts a number only when it fills the whole text: "12" passes, while "12x", an empty string or
// a value too large for int fails.
bool ParseInt(std::string_view s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
int AddTo(std::vector<std::pair<int, LMApplication::Listener>>& list, int& next, LMApplication::Listener l) {
  list.emplace_back(next, std::move(l));
  return next++;
}
void RunAll(const std::vector<std::pair<int, LMApplication::Listener>>& list) {
  // Runs over a copy, so a listener may add or remove listeners; one removed during the run is
  // still called this time.
  auto copy = list;
  for (auto& [id, fn] : copy) {
    if (fn) fn();
  }
}
}  // namespace

LMApplication::Listeners& LMApplication::Background() {
  static Listeners l;
  return l;
}
LMApplication::Listeners& LMApplication::Foreground() {
  static Listeners l;
  return l;
}

int LMApplication::AddDidEnterBackground(Listener l) { return AddTo(Background(), sNextListener, std::move(l)); }
void LMApplication::RemoveDidEnterBackground(int id) {
  std::erase_if(Background(), [id](const auto& p) { return p.first == id; });
}
int LMApplication::AddWillEnterForeground(Listener l) { return AddTo(Foreground(), sNextListener, std::move(l)); }
void LMApplication::RemoveWillEnterForeground(int id) {
  std::erase_if(Foreground(), [id](const auto& p) { return p.first == id; });
}

void LMApplication::ApplicationDidEnterBackground() { RunAll(Background()); }
void LMApplication::ApplicationWillEnterForeground() { RunAll(Foreground()); }

void LMApplication::Awake() {
  gameObject().name = kObjectName;
  SuperOnAwake();
}

void LMApplication::SuperOnAwake() {
  if (sAppInstance) {
    engine::Log::Error("LBLibrary: There can be only one instance for LMApplication.");
    return;
  }
  valid_ = true;
  engine::Application::SetTargetFrameRate(60);
  sAppInstance = this;
  gameObject().AddComponent<LMSound2D>();
  gameObject().world().DontDestroyOnLoad(gameObject());
}

void LMApplication::OnDestroy() {
  // A rejected copy must not clear the registration of the valid object.
  if (sAppInstance.get() == this) sAppInstance.Reset();
}

void LMApplication::Update() {
  if (!valid_) return;
  NativeMessages::Drain([this](const std::string& message) { Native_Callback(message); });
}

// For example, "7#$#ok#$#2" gives tag 7, value "ok" and action 2. A separator inside the value
// makes four parts, and the message is dropped without a log line.
void LMApplication::Native_Callback(const std::string& param) {
  const std::string sep = LMUtils::ACTION_MESSAGE_SEPARATOR;
  std::vector<std::string_view> parts;
  std::string_view rest(param);
  while (true) {
    size_t at = rest.find(sep);
    parts.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + sep.size());
  }
  if (parts.size() != 3) return;
  int tag = 0, action = 0;
  if (!ParseInt(parts[0], tag) || !ParseInt(parts[2], action)) {
    engine::Log::Warn("Native message with a malformed tag or action was dropped");
    return;
  }
  std::string value(parts[1]);
  if (messageWatcher) messageWatcher(tag, value, action);
  // The general delegate is a fallback, called only when HandleActionCallback returns false.
  if (!LMUtils::HandleActionCallback(tag, value, action) && LMUtils::last_callback_delegate) {
    LMUtils::last_callback_delegate(tag, value);
  }
}

void ApplicationScene::SuperOnAwake() {
  LMApplication::SuperOnAwake();
  // The base leaves valid_ false for a second copy, which must not touch the global settings.
  if (!valid_) return;
  auto& app = engine::Application::state();
  app.multiTouchEnabled = false;
  app.orientation = engine::ScreenOrientation::Portrait;
  app.autorotateToLandscapeLeft = false;
  app.autorotateToLandscapeRight = false;
  app.autorotateToPortraitUpsideDown = false;
  app.autorotateToPortrait = true;
  app.sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void ApplicationScene::OnApplicationFocus(bool hasFocus) {
  engine::Log::Info(">>>>>程序焦点: {}", hasFocus ? "True" : "False");
}

void ApplicationScene::OnApplicationPause(bool paused) {
  engine::Log::Info(">>>>>程序暂停: {}", paused ? "True" : "False");
}
