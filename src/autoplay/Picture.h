#pragma once
// The moment the scripted player's picture waits for: until it comes the player plays on; then it
// holds still, has the screenshot taken and quits.
#include <string>

namespace autoplay {

class Finger;

class Picture {
 public:
  // Taken with the player's finger.
  explicit Picture(Finger& finger) : finger_(finger) {}

  // The moment to wait for ("battle", "merge", "shop", "checkin"; empty: none), the file to write and
  // the simulated second from which the player waits.
  void Set(std::string subject, std::string path, double from);
  const std::string& Path() const { return path_; }

  // True while the player holds still for the picture. Until its moment comes it plays on, answering
  // whatever panel opens as usual.
  bool Pose();
  // One of the player's merges is starting, that makes `level` on `cell`.
  void Merging(int cell, int level);

 private:
  bool PoseNow();
  bool PoseAfterMerge();
  void Take(double delay);

  Finger& finger_;
  std::string subject_;
  std::string path_;
  double from_ = 0.0;
  bool posing_ = false;   // the picture is requested: the player plays no more
  bool pressed_ = false;  // the picture's button is pressed
  double shotAt_ = 0.0;   // when the picture is taken, on the finger's clock
  int mergeCell_ = -1;    // a merge made for the picture, and the level it makes
  int mergeLevel_ = 0;
};

}  // namespace autoplay
