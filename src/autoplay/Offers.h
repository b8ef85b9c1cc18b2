#pragma once
// The rewards the scripted player goes for: the video offers worth taking on the panels that make
// them, its buffs kept up with videos, the day's check-in and a reached brick milestone, the safe box
// while keys last and full gems, and now and then the cash-out screen.
#include <map>
#include <string>

namespace autoplay {

class Finger;

class Offers {
 public:
  explicit Offers(Finger& finger) : finger_(finger) {}

  // Whether a rewarded video can still be had today (or videos count nothing).
  static bool VideosLeftToday();

  // On a panel that is open: its reward taken, the safe box or the gems used, an amount asked for.
  bool TakeOffer();
  bool UseTreasure();
  bool UseRedeem();
  // From the HUD: a panel opened for what it offers.
  bool OpenTreasure();
  bool OpenDaily();
  bool OpenRedeem();
  bool KeepBuffsUp();

 private:
  Finger& finger_;
  std::map<std::string, double> offerTakenAt_;  // a panel whose offer did not close it is left alone a while
  double nextBuff_ = 30.0;
  double nextRedeem_ = 180.0;  // a visit to the cash-out screen, every five minutes
  bool redeemTried_ = true;    // this visit has asked for its amount, or had too little cash
};

}  // namespace autoplay
