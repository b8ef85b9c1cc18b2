#pragma once
// The moment the scripted player's picture waits for (see Autoplay::shot): until it comes the player
// plays on; then it holds still, has the screenshot taken and quits.
class Autoplay;

namespace autoplay {

class Finger;

class Picture {
 public:
  // The picture `player` asks for, taken with its finger.
  Picture(const Autoplay& player, Finger& finger) : player_(player), finger_(finger) {}

  // True while the player holds still for the picture. Until its moment comes it plays on, answering
  // whatever panel opens as usual.
  bool Pose();
  // One of the player's merges is starting, that makes `level` on `cell`.
  void Merging(int cell, int level);

 private:
  bool PoseNow();
  bool PoseAfterMerge();
  void Take(double delay);

  const Autoplay& player_;
  Finger& finger_;
  bool posing_ = false;   // the picture is requested: the player plays no more
  bool pressed_ = false;  // the picture's button is pressed
  double shotAt_ = 0.0;   // when the picture is taken, on the finger's clock
  int mergeCell_ = -1;    // a merge made for the picture, and the level it makes
  int mergeLevel_ = 0;
};

}  // namespace autoplay
