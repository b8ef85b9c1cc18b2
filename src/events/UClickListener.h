#pragma once
// A tap listener for any UI object: single taps closer than 0.3 s to the last accepted one are
// ignored; with a double-tap callback set, two taps within 0.2 s make a double tap instead.
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "events/ActionDo.h"

class UClickListener : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr float kGapime = 0.3f;
  static constexpr float kDuobleClickTime = 0.2f;

  LM::ActionDo::EventCallback<engine::GameObject*, int> clickCallback;
  LM::ActionDo::EventCallback<engine::GameObject*, int> doubleCallback;
  int mData = -1;

  static UClickListener& Get(engine::GameObject& pGo);
  static UClickListener& Get(engine::GameObject& pGo, int pData);
  static UClickListener& Get(engine::Component& pComp) { return Get(pComp.gameObject()); }
  static UClickListener& Get(engine::Component& pComp, int pData) { return Get(pComp.gameObject(), pData); }

  void OnPointerClick(const engine::PointerEventData& e) override;
  int clickCount() const { return mClickCount; }

 protected:
  void OnDestroy() override { clickCallback = {}; }

 private:
  void SingleClick();
  void DoubleClick();
  double mLastClickTime = -1000.0;
  int mClickCount = 0;
};
