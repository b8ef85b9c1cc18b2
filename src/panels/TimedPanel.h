#pragma once
// A pop-up that closes by itself two seconds after it shows, or on a tap once 0.3 s have passed, so
// the tap that opened it (the last brick, the elite's arrival) does not close it at once.
#include "engine/core/Routine.h"
#include "ui/UIPanelBase.h"

class TimedPanel : public UIPanelBase {
 public:
  bool clickEnable = false;

  // A tap on the panel or its button; ignored until clickEnable.
  void OnClick() {
    if (clickEnable) Close();
  }
  // Once per showing: the timer and taps during the closing animation may all arrive.
  void Close();

 protected:
  void OnEnable() override { Arm(); }
  // After the panel is hidden.
  virtual void OnClosed() {}
  // Starts the timers afresh; also when shown again while still open.
  void Arm();

 private:
  engine::Routine Timers();
  bool closing_ = false;
};
