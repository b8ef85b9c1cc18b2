#pragma once
// Early player actions counted in the save store, each count reported as an analytics event (the
// first ten only).
class EventRecord {
 public:
  static void ClickQuikBuy();
  static void CompleteMerge();
  static void CompleteDrag();
  // Counted for ever, unlike the early actions.
  static void EliteDie();
  static void GetBrickReward();
};
