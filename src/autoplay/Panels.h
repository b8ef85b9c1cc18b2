#pragma once
// The scripted player among the panels: it closes what it has no use for, follows the tutorial's
// finger, and every few minutes looks at the settings (trying the sound switch and setting it back)
// or reads the rules.
#include "engine/core/World.h"

namespace autoplay {

class Finger;

// True while a video, or a panel other than the HUD, shows over the play screen: a guide's hint
// counts, the guide panel waiting for the next one does not.
bool SomethingOver(engine::World& world);

class Panels {
 public:
  explicit Panels(Finger& finger) : finger_(finger) {}

  // An open panel other than the HUD's and the tutorial's, left by its close button.
  bool Close();
  bool FollowGuide();
  // A look at the settings or the rules, from the HUD.
  bool Browse();
  // In the settings.
  bool UseSettings();

 private:
  Finger& finger_;
  double nextBrowse_ = 120.0;  // a look at the settings or the rules, every four minutes
  bool browseHelp_ = false;    // which of the two the next look opens
  bool trySound_ = false;      // this visit of the settings is yet to try the sound switch
  bool soundAtOpen_ = true;    // the sound switch as the visit found it, and leaves it
};

}  // namespace autoplay
