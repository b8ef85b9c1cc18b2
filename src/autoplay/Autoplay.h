#pragma once
// A scripted player for soak runs and balance checks. It plays only through touches, as a person
// would: it takes the video offers worth taking and closes the other panels, fills and strengthens the
// battle slots, merges equal tanks, quick-buys, opens gift boxes, keeps its buffs up with videos, sells
// a low tank when the bench is full of them, opens the safe box while it has keys and exchanges full
// gems, and now and then aims by hand or looks at the settings (trying the sound switch and setting it
// back) or the rules. A new player first clicks through the introduction and does what each guided
// step's finger shows. Once a simulated minute it can write a progress line to a CSV file, and it
// prints where it got to when the game quits. For a picture it can stop playing at a chosen kind of
// moment and have the screenshot taken then (see `SetShot`).
// This class decides when to think and in which order the moves are weighed; the moves themselves
// live beside it, one file for each concern.
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "autoplay/Battle.h"
#include "autoplay/Diary.h"
#include "autoplay/Finger.h"
#include "autoplay/Offers.h"
#include "autoplay/Panels.h"
#include "autoplay/Picture.h"
#include "autoplay/Progress.h"
#include "autoplay/Shop.h"
#include "autoplay/Tanks.h"
#include "engine/core/World.h"

class Autoplay : public ScriptedPlayer {
 public:
  std::string progressCsv;  // empty: no progress file
  std::string lifetimeReport;  // empty: no report of the days played
  std::string statsCsv;        // empty: no statistics of what the run holds
  float thinkEvery = 0.6f;  // real seconds between two decisions
  static constexpr float kGoldRushTapEvery = 0.15f;  // a quick finger during a gold rush

  // The moments a picture can wait for: "battle" (the play screen with bricks in the lane and no
  // panel over it), "merge" (just after one of the player's merges, nothing over the board), or the
  // name of a button the player presses to show its panel ("shop", "checkin").
  static const std::vector<std::string>& ShotSubjects();
  // With a subject: from `from` on (simulated seconds) and past the tutorial, the player waits for
  // that moment, stops playing, has the screenshot written to `path` and quits.
  void SetShot(std::string subject, std::string path, double from);

  // Creates the player on an object that survives scene loads.
  static Autoplay& Create(engine::World& world, std::string progressCsv, std::string lifetimeReport = {});

  // One decision now, if the previous gesture has finished.
  void Think();
  std::string Summary() const;

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  autoplay::Finger finger_{*this};
  autoplay::Picture picture_{finger_};
  autoplay::Offers offers_{finger_};
  autoplay::Shop shop_{finger_};
  autoplay::Tanks tanks_{finger_, picture_};
  autoplay::Battle battle_{finger_};
  autoplay::Panels panels_{finger_};
  autoplay::Progress progress_;
  autoplay::Diary diary_;

  double nextThink_ = 0.0;
  double nextProgress_ = 0.0;
  bool summarised_ = false;
};
