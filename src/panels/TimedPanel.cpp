/*
 * Runs the tap delay and the automatic close of a pop-up, with closing_ letting only the first of
 * several close requests through.
 */
#include "panels/TimedPanel.h"

#include "play/Managers.h"

void TimedPanel::Arm() {
  // A timer left from an earlier showing would close this one too soon.
  StopAllCoroutines();
  clickEnable = false;
  closing_ = false;
  StartCoroutine(Timers());
}

engine::Routine TimedPanel::Timers() {
  co_await engine::Wait(0.3f);
  clickEnable = true;
  co_await engine::Wait(1.7f);
  if (!closing_ && gameObject().activeSelf()) Close();
}

void TimedPanel::Close() {
  if (closing_) return;
  closing_ = true;
  clickEnable = false;
  HideSelf(*this);
  OnClosed();
}
