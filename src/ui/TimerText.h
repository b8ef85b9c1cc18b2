#pragma once
// A clock text that ticks once a second of game time, up or down; a countdown calls
// onCountDownComplete one second after it shows 00:00.
#include <functional>

#include "engine/core/World.h"

namespace engine {
class Text;
}

class TimerText : public engine::Behaviour {
 public:
  bool countUp = true;
  bool runOnStart = false;
  int timeValue = 0;
  bool showHour = false;
  bool showMinute = true;
  bool showSecond = true;
  std::function<void()> onCountDownComplete;
  bool isRunning = false;
  engine::Ref<engine::Text> textUI;

  void Run();
  void Stop();
  void SetTime(int value);
  void AddTime(int value);
  // The text for the current time and fields.
  std::string FormatTime() const;

  static void RegisterType();

 protected:
  void Start() override;
  void OnDisable() override { Stop(); }

 private:
  engine::Routine Tick();
  void WriteText();
  void Complete();
  engine::Coroutine tick_;
};
