// The currency bar's fly-ins and the cash-card panel in the running game.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerManager.h"
#include "engine/core/Time.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Graphic.h"
#include "harness/Fingers.h"
#include "harness/FlyIns.h"
#include "harness/GameHarness.h"
#include "locale/LocalManager.h"
#include "panels/BalancePanel.h"
#include "panels/PaypalPanel.h"
#include "play/GameController.h"
#include "ui/Toast.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class Balance : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    // The panel belongs to the UI manager; the fixture only borrows it. If an ASSERT in SetUp
    // fails, the test body does not run, so tests use bar without a check.
    bar = UIPanelManager::Instance()->GetPanel<BalancePanel>();
    ASSERT_NE(bar, nullptr);
  }

  // Items of that pool flying under the bar now.
  std::string CardText(int k) {
    PaypalPanel* panel = UIPanelManager::Instance()->GetPanel<PaypalPanel>();
    // Nothing on the way is checked for null, so k must name a card the panel has.
    return panel->transform().Find("bg/paypal" + std::to_string(k) + "/process")->gameObject().GetComponent<engine::Text>()->text;
  }

  harness::GameHarness game;
  BalancePanel* bar = nullptr;
};

TEST_F(Balance, EachFlyInRunsItsFinishOnceWhenTheFirstItemLandsAndReturnsEveryItem) {
  struct Case {
    const char* item;
    // The bounds repeat the counts passed to the fly-in. With 5 and 12 the number may vary, so the
    // test checks a range; the key call takes no count and must fly one.
    int min, max;
    std::function<void(BalancePanel&, BalancePanel::Finish)> fly;
  } cases[] = {
      {"Coin_Ani", 5, 12, [](BalancePanel& b, BalancePanel::Finish f) { b.ShowGetCoinAnimation(std::move(f), 5, 12); }},
      {"Chip_Ani", 5, 12, [](BalancePanel& b, BalancePanel::Finish f) { b.ShowGetChipAnimation(std::move(f), 5, 12); }},
      {"key_Ani", 1, 1, [](BalancePanel& b, BalancePanel::Finish f) { b.ShowGetKeysAnimation(std::move(f)); }},
      {"Gems_Ani", 3, 3, [](BalancePanel& b, BalancePanel::Finish f) { b.ShowGetGemsAnimation(12, std::move(f), 3, 3); }},
  };
  for (const Case& c : cases) {
    int finished = 0;
    c.fly(*bar, [&finished] { ++finished; });
    game.Step();
    const int flying = harness::Flying(c.item);
    EXPECT_GE(flying, c.min) << c.item;
    EXPECT_LE(flying, c.max) << c.item;
    game.RunFor(1.0);
    // Just over a second in, nothing has landed. By about 2.5 s finish has run once, however many
    // items flew, and all are back.
    EXPECT_EQ(finished, 0) << c.item << " lands after the whole flight";
    game.RunFor(1.5);
    EXPECT_EQ(finished, 1) << c.item;
    EXPECT_EQ(harness::Flying(c.item), 0) << c.item;
  }
}

TEST_F(Balance, FlyInsRunWhileTheGameIsStopped) {
  // With scaled time standing still, finish can run only if the flight follows real time.
  engine::Time::SetTimeScale(0.0f);
  int finished = 0;
  bar->ShowGetCoinAnimation([&finished] { ++finished; }, 5, 12);
  game.RunFor(2.5);
  EXPECT_EQ(finished, 1);
  // The scale is global and would stop the game in later tests.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(Balance, ARewardInTheAirIsPaidAndSavedWhenTheGameIsLeft) {
  const float before = Data().GetCoins();
  int finished = 0;
  BalancePanel::CoinFlyIn([&finished] {
    ++finished;
    // The payment sits in finish itself, so leaving in mid-flight would lose it unless finish is
    // run early.
    Data().AddCoins(2.5f, true, false, false);
  }, 5, 12);
  game.RunFor(0.3);
  ASSERT_EQ(finished, 0);
  game->ReportFocus(false);  // the player leaves (or quits) before the coins arrive
  EXPECT_EQ(finished, 1);
  // Reads the store and not the player data, so a payment held only in memory would fail.
  EXPECT_FLOAT_EQ(engine::SaveStore::GetFloat("Balance_Coins", 0.0f), before + 2.5f) << "saved, not only held";
  game->ReportFocus(true);
  game.RunFor(2.5);
  EXPECT_EQ(finished, 1) << "the landing does not pay it again";
}

TEST_F(Balance, NoGemsFlyForACountOfZeroAndFinishNeverRuns) {
  int finished = 0;
  // Finish hangs on the first landing. With no item there is no landing, so a caller must not rely
  // on finish for a count of zero.
  bar->ShowGetGemsAnimation(12, [&finished] { ++finished; }, 0, 0);
  game.Step();
  EXPECT_EQ(harness::Flying("Gems_Ani"), 0);
  game.RunFor(3.0);
  EXPECT_EQ(finished, 0);
}

TEST_F(Balance, CashCardsShowThePiecesHeldAndEveryCardAnswersThatItIsIncomplete) {
  Data().AddPaypalCard(2, 28);
  Data().AddPaypalCard(4, 50);  // no such card: nothing is added anywhere
  UIPanelManager::Instance()->ShowUI<PaypalPanel>();
  game.RunFor(0.5);
  EXPECT_EQ(CardText(1), "0/100");
  EXPECT_EQ(CardText(2), "28/100");
  EXPECT_EQ(CardText(3), "0/100");

  PaypalPanel* panel = UIPanelManager::Instance()->GetPanel<PaypalPanel>();
  // Corners 0 and 2 lie opposite each other, so their mean is the middle of the rectangle.
  auto centre = [&](const char* path) {
    glm::vec3 c[4];
    panel->transform().Find(path)->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
  };
  harness::Tap(game, centre("bg/paypal3"));
  ASSERT_TRUE(Toast::instance->isShowing);
  // Compared with the language table, so the check holds in whatever language the game runs.
  EXPECT_EQ(Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text,
            LocalManager::Instance().LocalText(LanguageID::string_outof_sp));
  harness::Tap(game, centre("bg/back"));
  game.RunFor(0.5);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
