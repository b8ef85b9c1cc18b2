// The static facades read the current world, as game code expects of an engine.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// With no current world, the fallback is one static object, so a value set then is kept and read
// back until a world becomes current.
TimeState& T() {
  static TimeState none;
  World* w = World::Current();
  return w ? w->time() : none;
}
}  // namespace

// Inside a fixed step this is the step length, so code that moves by speed times deltaTime() works
// in FixedUpdate and Update alike.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::realtimeSinceStartup() { return T().unscaledTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
int Time::frameCount() { return T().frameCount; }

ApplicationState& Application::state() {
  static ApplicationState none;
  World* w = World::Current();
  return w ? w->app() : none;
}
int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
const std::string& Application::persistentDataPath() { return state().persistentDataPath; }
const std::string& Application::version() { return state().version; }
const std::string& Application::platform() { return state().platform; }
bool Application::OpenURL(const std::string& url) {
  Log::Info("Open URL: {}", url);
  auto& s = state();
  return s.openUrl ? s.openUrl(url) : false;
}
void Application::Quit() { state().quitRequested = true; }
// An unset wantsToQuit counts as consent and has to be tested first, because calling an empty
// std::function throws. A refusal leaves an earlier Quit() standing.
void Application::RequestQuit() {
  auto& s = state();
  if (!s.wantsToQuit || s.wantsToQuit()) s.quitRequested = true;
}
void Application::FailStartup(const std::string& message) {
  auto& s = state();
  // Set before the early return, so a repeated failure still asks to quit even though its message
  // is dropped.
  s.quitRequested = true;
  if (!s.startupFailure.empty()) return;
  s.startupFailure = message.empty() ? std::string("unknown reason") : message;
  Log::Error("Start-up failed: {}", s.startupFailure);
}
bool Application::startupFailed() { return !state().startupFailure.empty(); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns its lower bound without drawing, so the generator does not
  // advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the full int range spans 4294967295, too much for int. For Range(3,
  // 7) the span is 4, the remainder 0 to 3, and the result 3 to 6.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}
float Random::Range(float min, float max) { return min + (max - min) * value(); }
// The top 24 bits of a 64-bit draw fit a float exactly; the largest, 16777215, gives 1.0, so both
// ends can occur.
float Random::value() { return static_cast<float>(Next() >> 40) / 16777215.0f; }

namespace {
Random& R() {
  static Random none;
  World* w = World::Current();
  return w ? w->random() : none;
}
}  // namespace
int Random::RangeInt(int minInclusive, int maxExclusive) { return R().Range(minInclusive, maxExclusive); }
float Random::RangeFloat(float min, float max) { return R().Range(min, max); }
float Random::Value() { return R().value(); }

}  // namespace engine
