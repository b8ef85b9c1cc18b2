/*
 * Drives a clock label with one coroutine that Run starts and Stop cancels. Each round writes the
 * time, waits a second and then moves timeValue, so a step becomes visible at the start of the
 * next round, while SetTime and AddTime write at once.
 */
#include "ui/TimerText.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

void TimerText::Start() {
  textUI = GetComponent<engine::Text>();
  WriteText();
  if (runOnStart) Run();
}

std::string TimerText::FormatTime() const {
  // Hours within a day: a day or more is not shown.
  const int hours = timeValue / 3600 % 24;
  // The parts wrap separately: 3725 seconds gives 1, 2 and 5, shown as 01:02:05 or, without hours,
  // as 02:05.
  const int minutes = timeValue / 60 % 60;
  const int seconds = timeValue % 60;
  if (showHour && showMinute) {
    if (showSecond) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}", hours, minutes);
  }
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void TimerText::WriteText() {
  if (textUI) textUI->text = FormatTime();
}

void TimerText::Run() {
  if (isRunning) return;
  if (timeValue > 0) {
    isRunning = true;
    tick_ = StartCoroutine(Tick());
  } else {
    Complete();
  }
}

void TimerText::Stop() {
  isRunning = false;
  // A routine left waiting would tick on beside the next Run.
  if (tick_) StopCoroutine(tick_);
  tick_ = {};
}

void TimerText::Complete() {
  if (onCountDownComplete) onCountDownComplete();
}

engine::Routine TimerText::Tick() {
  while (isRunning) {
    WriteText();
    co_await engine::Wait(1.0f);
    // Zero is tested before the decrement, so a countdown from 2 shows 00:02, 00:01 and 00:00 and
    // completes after the third wait.
    if (countUp) {
      ++timeValue;
    } else if (timeValue <= 0) {
      // Both are cleared before Complete: a handler that calls Run must get past its isRunning
      // check, and the handle Run stores must not be wiped afterwards.
      isRunning = false;
      tick_ = {};
      // The completion may start the clock again; this routine is done either way.
      Complete();
      co_return;
    } else {
      --timeValue;
    }
  }
}

void TimerText::SetTime(int value) {
  timeValue = std::max(value, 0);
  WriteText();
}

void TimerText::AddTime(int value) {
  timeValue += value;
  WriteText();
}

void TimerText::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<TimerText>("TimerText")
      .Field("countUp", &TimerText::countUp)
      .Field("runOnStart", &TimerText::runOnStart)
      .Field("timeValue", &TimerText::timeValue)
      .Field("showHour", &TimerText::showHour)
      .Field("showMinute", &TimerText::showMinute)
      .Field("showSecond", &TimerText::showSecond);
}
