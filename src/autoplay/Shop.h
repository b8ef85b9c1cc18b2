#pragma once
// The scripted player's visits to the shop: opened when it sells a better deal than quick-buy or a
// tank for a video, the row scrolled into view and bought once, then closed.
class TankController;

namespace autoplay {

class Finger;

class Shop {
 public:
  explicit Shop(Finger& finger) : finger_(finger) {}

  // From the bottom bar, with room on the board for what it buys.
  bool Open(const TankController& board);
  // In the open shop.
  bool Use();

 private:
  Finger& finger_;
  double nextVisit_ = 0.0;
  bool tapped_ = false;  // this visit's tap is made; the next look closes the shop
};

}  // namespace autoplay
