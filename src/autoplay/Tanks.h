#pragma once
// The scripted player's moves on the merge board: it fills and strengthens the battle slots, merges
// equal tanks, quick-buys, opens gift boxes and sells a low tank when the bench is full of them; with
// five top-level tanks fighting it stops buying and sells what lands on the bench, so gift boxes keep
// dropping.
class TankController;

namespace autoplay {

class Finger;
class Picture;

class Tanks {
 public:
  // The bottom bar's quick-buy button.
  static constexpr const char* kQuickBuy = "FastBuy";

  // Moves made with `finger`; a merge is told to `picture`, which may wait for one.
  Tanks(Finger& finger, Picture& picture) : finger_(finger), picture_(picture) {}

  bool FillBattleSlot(const TankController& board);
  bool MergePair(const TankController& board);
  bool StrengthenBattle(const TankController& board);
  bool QuickBuy(const TankController& board);
  bool OpenBox(const TankController& board);
  bool SellLowTank(const TankController& board);

 private:
  Finger& finger_;
  Picture& picture_;
};

}  // namespace autoplay
