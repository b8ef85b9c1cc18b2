// The timed buffs in the running game: their countdown, what a purchase buys up to its cap, their
// time across a quit, a kill and a restart, standing still while paused or away, and double points.
#include <gtest/gtest.h>

#include <string>

#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "board/BottomBtnController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "util/GameTools.h"

namespace {

// Drives BuffController inside a booted game: a test buys a buff or writes its counter directly,
// lets simulated time run, then reads the counters, the flags, the bar's label or a brick's
// payout. The fixture boots first, since the controller is fetched from the running game, and
// counts the tick events as they arrive. The save test uses no fixture, because it needs three
// games in turn on one folder.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class Buffs : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    buffs = BuffController::Instance();
    ASSERT_NE(buffs, nullptr);
    // Subscribed after the boot, and the total keeps growing through a test, so checks compare
    // sent with a value noted earlier.
    ticks = LM::EventCenter::Get().Subscribe(GEventConst::gUpdateBuffTime, [this] { ++sent; });
  }
  struct Times {
    int am, sp, ds;
    bool operator==(const Times&) const = default;
  };
  Times Now() const { return {buffs->aMTime, buffs->spUpTime, buffs->dSTime}; }

  harness::GameHarness game;
  BuffController* buffs = nullptr;
  int sent = 0;
  // Declared last and so destroyed first, while the counter its callback writes to still exists.
  LM::Subscription ticks;
};

// A purchase adds its seconds, cuts the sum at the cap and then runs one tick, so the cap itself
// is not what remains: 3500 + 300 = 3800, cut to 3600, ticks to 3599. Auto-merge adds 600, so
// three purchases from nothing leave 3 * (600 - 1) = 1797. No game time runs in the loop, which is
// why exact values can be expected.
TEST_F(Buffs, APurchaseAddsUpToItsCapAndTicksAtOnce) {
  using Buy = void (*)(BuffController&);
  const Buy doublePoints = [](BuffController& b) { b.AddDoubleScoreTime(); };
  const Buy speedUp = [](BuffController& b) { b.AddSpeedUpTime(); };
  const Buy autoMerge = [](BuffController& b) { b.AddAutoMergeTime(); };
  struct Case {
    const char* name;
    int start;
    int times;
    // A reference to the controller's own counter: writing it sets the buff's time, even through
    // the const Case& of the loop.
    int& seconds;
    Buy buy;
    int after;
  } cases[] = {
      {"double points below the cap", 3500, 1, buffs->dSTime, doublePoints, 3599},
      {"double points at the cap", 3600, 1, buffs->dSTime, doublePoints, 3599},
      {"speed-up from nothing", 0, 1, buffs->spUpTime, speedUp, 299},
      {"speed-up near the cap", 3400, 1, buffs->spUpTime, speedUp, 3599},
      {"auto-merge below the cap", 7000, 1, buffs->aMTime, autoMerge, 7199},
      {"auto-merge three times from nothing", 0, 3, buffs->aMTime, autoMerge, 1797},
  };
  for (const Case& c : cases) {
    c.seconds = c.start;
    const int before = sent;
    for (int i = 0; i < c.times; ++i) c.buy(*buffs);
    EXPECT_EQ(c.seconds, c.after) << c.name;
    EXPECT_EQ(sent - before, c.times) << c.name << ": each purchase sends the tick's event";
    // Leaves no time behind for the next case, whose purchase ticks again.
    c.seconds = 0;
  }
  buffs->AddSpeedUpTime();
  EXPECT_TRUE(buffs->speedUp);
  EXPECT_EQ(buffs->speedMultiple, 2);
  buffs->AddDoubleScoreTime();
  EXPECT_TRUE(buffs->doubleScore);
}

// The flag is settled from the time before the second is taken off, so a buff outlives its counter
// by one tick: 2 goes to 1, then to 0 with the flag still on, and the tick after that switches it
// off.
TEST_F(Buffs, TheCountdownEndsTheBuffAndNeverGoesBelowZeroAndTheBarsBadgeFollowsIt) {
  BottomBtnController* bar = BottomBtnController::Instance();
  ASSERT_NE(bar, nullptr);
  engine::GameObject& badge = bar->speedUpLabel->transform().parent()->gameObject();
  EXPECT_FALSE(badge.activeSelf());
  buffs->AddSpeedUpTime();
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_EQ(bar->speedUpLabel->text, "00:04:59");
  game.RunFor(2.05);
  // The purchase left 299 and two more ticks pass in 2.05 seconds, giving 297 or less.
  EXPECT_LT(buffs->spUpTime, 298);
  EXPECT_EQ(bar->speedUpLabel->text, GameTools::GetDateStrByTimeDt(buffs->spUpTime, true));
  buffs->spUpTime = 2;
  ASSERT_TRUE(game.RunUntil([this] { return buffs->spUpTime == 0; }, 2.1));
  EXPECT_TRUE(buffs->speedUp) << "on for the tick that used its last second";
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_EQ(bar->speedUpLabel->text, "00:00:01") << "a time of 0 keeps the last text";
  game.RunFor(1.05);
  EXPECT_EQ(buffs->spUpTime, 0);
  EXPECT_FALSE(buffs->speedUp);
  EXPECT_EQ(buffs->speedMultiple, 1);
  EXPECT_FALSE(badge.activeSelf());
}

TEST_F(Buffs, PausedOrAwayNoSecondPassesAndNothingIsSent) {
  buffs->AddSpeedUpTime();
  buffs->AddDoubleScoreTime();
  buffs->AddAutoMergeTime();
  game.RunFor(1.1);
  const Times running = Now();

  GameController::PauseGame();
  int before = sent;
  game.RunFor(3.0);
  EXPECT_EQ(Now(), running);
  EXPECT_EQ(sent, before);
  // Time is added at once, but without the tick a running game would give, so the sum is a full
  // 300 higher instead of 299. It stays far below the 3600 cap, which would otherwise hide the
  // difference.
  buffs->AddDoubleScoreTime();  // bought during the pause: added, its tick waits
  EXPECT_EQ(buffs->dSTime, running.ds + 300);
  EXPECT_EQ(sent, before);
  GameController::ResumeGame();
  game.RunFor(1.05);
  EXPECT_LT(buffs->dSTime, running.ds + 300);

  const Times left = Now();
  before = sent;
  game->ReportFocus(false);
  game.RunFor(5.0);
  EXPECT_EQ(Now(), left);
  EXPECT_EQ(sent, before);
  game->ReportFocus(true);
  // Checked before another frame runs: coming back does not charge the five seconds spent away.
  EXPECT_EQ(Now(), left);
  game.RunFor(1.05);
  EXPECT_LT(buffs->spUpTime, left.sp);
}

TEST_F(Buffs, DoublePointsDoubleWhatABrickPays) {
  game.HoldFire();
  BrickController* bricks = BrickController::Instance();
  ASSERT_NE(bricks, nullptr);
  for (const bool on : {false, true}) {
    if (on) buffs->AddDoubleScoreTime();
    EXPECT_EQ(buffs->doubleScore, on);
    BrickAttr* brick = bricks->CreatOneBrickByIndex(BrickType::Normal_1, 2);
    ASSERT_NE(brick, nullptr);
    // The hit of 5000 exceeds the health, yet the payout is the 1001 health and not the damage, or
    // 2002 with the buff on.
    brick->SetHealth(engine::BigInteger(1001));
    const engine::BigInteger score = Data().GetSocre();
    brick->HitByBullet(engine::BigInteger(5000));
    EXPECT_EQ(Data().GetSocre() - score, engine::BigInteger(on ? 2002 : 1001)) << on;
  }
}

TEST(BuffTime, SurvivesAQuitAKillAndARestartAndABadSaveIsMended) {
  harness::TempDir folder("bb-buffs");
  const std::string dir = folder.path.string();
  int atQuit = 0, atKill = 0;
  {
    harness::GameHarness game;
    // Set before Boot so that this run loads from the shared folder.
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    BuffController::Instance()->AddDoubleScoreTime();
    BuffController::Instance()->AddDoubleScoreTime();
    game.RunFor(2.5);
    atQuit = BuffController::Instance()->dSTime;
    game->ReportQuit();
  }
  {
    harness::GameHarness game;
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    BuffController* buffs = BuffController::Instance();
    EXPECT_TRUE(buffs->doubleScore);
    EXPECT_LE(buffs->dSTime, atQuit);
    EXPECT_GE(buffs->dSTime, atQuit - 2) << "only the seconds of this run's start have passed";
    // Killed without a word: what the last periodic save held comes back.
    game.RunFor(7.0);
    // The scope now ends without ReportQuit, so nothing after the last periodic save is kept.
    atKill = buffs->dSTime;
  }
  {
    harness::GameHarness game;
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    BuffController* buffs = BuffController::Instance();
    EXPECT_GE(buffs->dSTime, atKill - 2);
    // The save may be a few seconds older than the kill, so the restored time can be higher. Had
    // none been written in those 7 seconds, the time from the first quit would return, about 7 too
    // high, and fail here.
    EXPECT_LE(buffs->dSTime, atKill + 4);

    engine::LogCapture log;
    engine::SaveStore::SetInt(BuffController::kSpeedUpKey, -50);
    engine::SaveStore::SetInt(BuffController::kAutoMergeKey, 99999);
    // Reads the two bad values back: -50 is raised to 0, 99999 is cut to the cap, and each
    // correction logs its key.
    buffs->LoadTime();
    EXPECT_EQ(buffs->spUpTime, 0);
    EXPECT_EQ(buffs->aMTime, BuffController::kAutoMergeCap);
    EXPECT_TRUE(log.Contains(BuffController::kSpeedUpKey));
    EXPECT_TRUE(log.Contains(BuffController::kAutoMergeKey));
    game.RunFor(2.0);
    EXPECT_EQ(buffs->spUpTime, 0);
    EXPECT_FALSE(buffs->speedUp);
  }
}

}  // namespace
