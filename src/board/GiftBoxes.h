#pragma once
// The gift boxes dropping into free bench cells: a free box on a timer, a video box on another while
// the ads allow, the free boxes a video box queued and the boxes the spin won. Opened, a box leaves
// a tank in its cell.
#include "board/BoxController.h"
#include "engine/core/World.h"

class BoardCells;
class BoardGuide;

class GiftBoxes {
 public:
  static constexpr int kMaxQueuedBoxes = 10;

  // `owner` holds the boxes' drops. The counters are the board's own fields, where the panels and the
  // autoplay read them.
  GiftBoxes(BoardCells& cells, BoardGuide& guide, engine::Behaviour& owner, int& boxCount, int& adsBoxCount,
            int& spinBoxCount)
      : cells_(cells), guide_(guide), owner_(owner), mBoxCount(boxCount), mAdsBoxCount(adsBoxCount),
        mSpinBoxCount(spinBoxCount) {}

  engine::GameObject* CreateBox(int index, BoxType type);
  // The player tapped the box in that cell.
  void TapBox(int index);
  void OpenNormalBox(int index, BoxType type);
  void OpenAdsBox(int index);
  void AddSpinBoxCount(int number);
  void CheckRepeat();
  void CheckCreateBox();
  void CheckCreateAdsBox();

 private:
  static void ResetStartBoxPostion(engine::GameObject& box, engine::Transform& parent);

  BoardCells& cells_;
  BoardGuide& guide_;
  engine::Behaviour& owner_;
  int& mBoxCount;
  int& mAdsBoxCount;
  int& mSpinBoxCount;
};
