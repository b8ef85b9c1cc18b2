#pragma once
// Game time (scaled), unscaled time and the fixed step. One clock source feeds it: real time in a
// window, simulated time when headless.

namespace engine {

struct TimeState {
  double time = 0.0;              // scaled, since start
  double unscaledTime = 0.0;      // unscaled, since start; also realtimeSinceStartup
  double fixedTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never turns into a burst of fixed steps
  int frameCount = 0;
  bool inFixedStep = false;
  // The run's own clock and frame count: they advance every frame, suspended or not, so a run's
  // length, scripted touches and anything that must go on under a suspended game read them.
  double runTime = 0.0;
  float runDeltaTime = 0.0f;
  int runFrameCount = 0;
};

// Reads the clock of the current world, like the engine's static time facade.
struct Time {
  static float deltaTime();  // the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
};

}  // namespace engine
