#pragma once
// A scripted player for soak runs and balance checks. It plays only through touches, as a person
// would: it takes the video offers worth taking and closes the other panels, fills and strengthens the
// battle slots, merges equal tanks, quick-buys, opens gift boxes, keeps its buffs up with videos,
// sells a low tank when the bench is full of them, opens the safe box while it has keys and exchanges full gems, and now and then aims by hand
// or looks at the settings (trying the sound switch and setting it back) or the rules. A new player first
// clicks through the introduction and does what each guided step's finger shows. Once a simulated minute it can write a progress line to a CSV file, and
// it prints where it got to when the game quits. For a picture it can stop playing at a chosen kind of
// moment and have the screenshot taken then (see `shot`).
#include <cstdio>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "engine/core/World.h"

class TankController;

class Autoplay : public ScriptedPlayer {
 public:
  // The bottom bar's quick-buy button.
  static constexpr const char* kQuickBuy = "FastBuy";

  std::string progressCsv;  // empty: no progress file
  float thinkEvery = 0.6f;  // real seconds between two decisions
  static constexpr float kGoldRushTapEvery = 0.15f;  // a quick finger during a gold rush

  // The moments a picture can wait for: "battle" (the play screen with bricks in the lane and no
  // panel over it), "merge" (just after one of the player's merges, nothing over the board), or the
  // name of a button the player presses to show its panel ("shop", "checkin").
  static const std::vector<std::string>& ShotSubjects();
  // With a subject: from `shotFrom` on (simulated seconds) and past the tutorial, the player waits for
  // that moment, stops playing, has the screenshot written to `shotPath` and quits.
  std::string shot;
  std::string shotPath;
  double shotFrom = 0.0;
  void SetShot(std::string subject, std::string path, double from);

  // Creates the player on an object that survives scene loads.
  static Autoplay& Create(engine::World& world, std::string progressCsv);

  // One decision now, if the previous gesture has finished.
  void Think();
  std::string Summary() const;

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool GoldRush();
  bool StartGoldRush();
  bool UseTreasure();
  bool OpenTreasure();
  bool OpenDaily();
  bool TakeOffer();
  bool ClosePanel();
  bool FollowGuide();
  bool OpenBox(TankController& board);
  bool KeepBuffsUp();
  bool SellLowTank(TankController& board);
  bool FillBattleSlot(TankController& board);
  bool MergePair(TankController& board);
  bool StrengthenBattle(TankController& board);
  bool QuickBuy(TankController& board);
  bool OpenShop(TankController& board);
  bool UseShop();
  bool Browse();
  bool UseSettings();
  bool OpenRedeem();
  bool UseRedeem();
  bool Aim();
  bool Pose();
  bool PoseNow();
  bool PoseAfterMerge();
  void TakeShot(double delay);
  void DragCells(TankController& board, int from, int to);
  void DragTo(glm::vec2 from, glm::vec2 to);
  void TapAt(glm::vec2 screen);
  glm::vec2 CellOnScreen(const TankController& board, int cell) const;
  void WriteProgress();
  bool Busy() const;
  double GestureClock() const;

  double nextThink_ = 0.0;
  double nextAim_ = 20.0;
  double nextBuff_ = 30.0;
  double nextShop_ = 0.0;
  bool shopTapped_ = false;  // this visit's tap is made; the next look closes the shop
  double nextBrowse_ = 120.0;  // a look at the settings or the rules, every four minutes
  bool browseHelp_ = false;    // which of the two the next look opens
  double nextRedeem_ = 180.0;  // a visit to the cash-out screen, every five minutes
  bool redeemTried_ = true;    // this visit has asked for its amount, or had too little cash
  bool trySound_ = false;      // this visit of the settings is yet to try the sound switch
  bool soundAtOpen_ = true;    // the sound switch as the visit found it, and leaves it
  std::map<std::string, double> offerTakenAt_;  // a panel whose offer did not close it is left alone a while
  double nextProgress_ = 0.0;
  double busyUntil_ = 0.0;  // on the gesture clock
  int minute_ = 0;
  bool summarised_ = false;
  bool posing_ = false;       // the picture is requested: the player plays no more
  bool pressed_ = false;      // the picture's button is pressed
  double shotAt_ = 0.0;       // when the picture is taken, on the gesture clock
  int mergeCell_ = -1;        // a merge made for the picture, and the level it makes
  int mergeLevel_ = 0;
  std::FILE* csv_ = nullptr;
};
