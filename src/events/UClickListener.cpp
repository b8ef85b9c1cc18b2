/*
 * Turns pointer clicks on a UI object into single or double taps, timed in real time; while
 * doubleCallback is set, clickCallback does not run.
 */
#include "events/UClickListener.h"

UClickListener& UClickListener::Get(engine::GameObject& pGo) {
  if (auto* existing = pGo.GetComponent<UClickListener>()) return *existing;
  return pGo.AddComponent<UClickListener>();
}

UClickListener& UClickListener::Get(engine::GameObject& pGo, int pData) {
  UClickListener& l = Get(pGo);
  l.mData = pData;
  return l;
}

void UClickListener::OnPointerClick(const engine::PointerEventData&) {
  if (doubleCallback) {
    DoubleClick();
  } else {
    SingleClick();
  }
}

void UClickListener::SingleClick() {
  double now = engine::Time::realtimeSinceStartup();
  // An ignored tap leaves mLastClickTime alone: taps every 0.2 s from 0 fire at 0, 0.4 and 0.8 s.
  if (now - mLastClickTime <= kGapime) return;
  mLastClickTime = now;
  if (clickCallback) clickCallback(&gameObject(), mData);
}

void UClickListener::DoubleClick() {
  double now = engine::Time::realtimeSinceStartup();
  double d = now - mLastClickTime;
  ++mClickCount;
  // Taps at 0, 0.5 and 0.6 s: the second counts as a new first, the third completes the pair.
  if (d > kDuobleClickTime && mClickCount == 2) {
    mClickCount = 1;  // too slow: this tap starts a new pair
  } else if (mClickCount >= 2) {
    if (d <= kDuobleClickTime && doubleCallback) doubleCallback(&gameObject(), mData);
    mClickCount = 0;
  }
  mLastClickTime = now;
}
