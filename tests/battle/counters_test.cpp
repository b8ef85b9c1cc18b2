// The currency counters of the bar, in the running game: how many ticks a roll takes, cash changes
// too small to roll, and a counter that was hidden during a change.
#include <gtest/gtest.h>

#include <string>

#include "battle/CurrencyCounters.h"
#include "data/PlayerManager.h"
#include "engine/ui/Graphic.h"
#include "harness/GameHarness.h"
#include "util/GameTools.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

// Each test boots a full game of its own, so money and labels changed by one test don't reach the
// next. The two controllers are looked up only after Boot and belong to the game.
class Counters : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();  // no brick breaks behind the test's back
    score = game->FindObjectOfType<ScoreController>();
    coins = game->FindObjectOfType<CoinsController>();
    ASSERT_NE(score, nullptr);
    ASSERT_NE(coins, nullptr);
    game.RunFor(0.2);
  }

  // Steps until the label stops changing; returns how many times it changed.
  int TicksUntilSettled(const engine::Text& label, const std::string& final) {
    std::string last = label.text;
    int changes = 0;
    for (int frame = 0; frame < 600; ++frame) {
      game.Step();
      if (label.text != last) {
        ++changes;
        last = label.text;
      }
      // The label is watched for at least 62 steps even when it already shows the final text, so a
      // change that comes late is still counted. If the final text never stays, the loop gives up
      // after 600 steps and the check below fails.
      if (last == final && frame > 60) break;
    }
    EXPECT_EQ(last, final);
    return changes;
  }

  harness::GameHarness game;
  ScoreController* score = nullptr;
  CoinsController* coins = nullptr;
};

TEST_F(Counters, ScoreRollsInAsManyTicksAsTheJumpAllows) {
  struct Case {
    long from, to;
    int ticks;
  } cases[] = {{0, 1000, 16}, {0, 100, 5}, {1000, 0, 16}};
  for (const Case& c : cases) {
    Data().SetScore(c.from, false);
    // The label has to show the starting amount before the roll begins, otherwise this jump would
    // be counted among the ticks.
    game.Step();
    ASSERT_EQ(score->score->text, GameTools::StringFormatLong(engine::BigInteger(c.from)));
    const double start = game->time().unscaledTime;
    // The difference may be negative: going from 1000 to 0 adds -1000, and that roll takes 16
    // ticks as the upward one does.
    Data().AddScore(engine::BigInteger(c.to - c.from), false, true, false);
    EXPECT_EQ(TicksUntilSettled(*score->score, GameTools::StringFormatLong(engine::BigInteger(c.to))), c.ticks)
        << c.from << " → " << c.to;
    // Only the long rolls are timed. A 5-tick roll ends before the 62-step minimum of
    // TicksUntilSettled, so its time would measure that wait instead.
    if (c.ticks == 16) {
      EXPECT_NEAR(game->time().unscaledTime - start, 1.33, 0.2);
    }
  }
}

TEST_F(Counters, CashBelowATenthShowsAtOnceAndLargerChangesRoll) {
  struct Case {
    float add;
    int ticks;
  } cases[] = {{0.05f, 0}, {0.35f, 3}, {5.0f, 10}};
  for (const Case& c : cases) {
    // The cases build on each other in one game, so the starting cash is read anew each round: the
    // additions reach 0.05, then 0.40, then 5.40.
    const float before = Data().GetCoins();
    Data().AddCoins(c.add, false, true, false);
    const std::string final = CoinsController::FormatCash(before + c.add);
    if (c.ticks == 0) {
      // No step has run since AddCoins, so the text can only have been changed inside that call.
      EXPECT_EQ(coins->coin->text, final);  // written by the event itself
    }
    EXPECT_EQ(TicksUntilSettled(*coins->coin, final), c.ticks) << c.add;
  }
}

TEST_F(Counters, AHiddenCounterShowsTheNewValueWhenItComesBack) {
  engine::GameObject& label = score->gameObject();
  label.SetActive(false);
  Data().AddScore(engine::BigInteger(123456), false, true, false);
  game.RunFor(0.5);
  label.SetActive(true);
  // Checked without a step after SetActive, so the label must be brought up to date by the
  // activation itself and not by a later frame.
  EXPECT_EQ(score->score->text, GameTools::StringFormatLong(Data().GetSocre()));
  EXPECT_EQ(score->current, Data().GetSocre());
}

TEST_F(Counters, AScaledChangePulsesTheLabelAndLeavesItAtRest) {
  engine::Transform& t = score->score->transform();
  // The resting scale is read from the label instead of being taken as 1, so the test holds for
  // whatever scale the scene gives it.
  const float rest = t.localScale().x;
  Data().AddScore(engine::BigInteger(5), true, false, false);
  game.Step(3);
  EXPECT_GT(t.localScale().x, rest);
  game.RunFor(0.5);
  EXPECT_FLOAT_EQ(t.localScale().x, rest);
}

}  // namespace
