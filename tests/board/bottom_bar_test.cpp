// The bottom bar in the running game: which level quick-buy offers, buying under a finger, a full
// bench, too little score and its bubble, and the bin's refund while a tank hangs over it.
#include <gtest/gtest.h>

#include "board/BottomBtnController.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "locale/LocalManager.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "ui/Toast.h"
#include "util/GameTools.h"

namespace {

// Checks the bottom bar of a booted game through what a player would see. Tests prepare the live
// player record and store entries through Data() and Store(), then reach the bar by an event, its
// click handler or a scripted finger, and read back labels, badges and the saved click count. The
// level on offer is held both by the bar and by GameController, so tests that change the merge
// level dispatch an event before they read it.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }
StoreModel& Store(int level) { return *StoreManager::Instance().GetStore(level); }

class BottomBar : public ::testing::Test {
 public:
  // The bar and the board are fetched after Boot and checked for null here, so a failed start ends
  // the test before its body uses them.
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    bar = BottomBtnController::Instance();
    board = TankController::Instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(board, nullptr);
  }

  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle. The
  // result goes straight to the finger scripts as a screen point.
  glm::vec2 Centre(std::string_view path) {
    glm::vec3 c[4];
    bar->transform().Find(path)->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  // Tops up the bench from cell 5 with level 1 tanks and leaves occupied cells as they are. The
  // closing step lets the game run a frame on the full bench before the test goes on.
  void FillBench() {
    for (int i = 5; i < TankController::kCells; ++i) {
      if (!board->GetTanks()[static_cast<size_t>(i)]) board->CreateTank(1, i, TankState::Normal, false);
    }
    game.Step();
  }
  std::string ToastText() { return Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text; }

  harness::GameHarness game;
  BottomBtnController* bar = nullptr;
  TankController* board = nullptr;
};

// The search starts at the top level if that was taken for a video, otherwise one below, and goes
// down at most two levels. For merge level 10 the start is 5: 44686 is over twice 14415, and 14415
// over twice 4650, so it ends at 3, although 4650 is also over twice level 2's 1500.
TEST_F(BottomBar, QuickBuyStepsDownWhileTheNextLevelCostsTwiceAsMuch) {
  struct Case {
    int merge;
    bool topTakenForVideo;
    int boughtOf3, boughtOf4;  // extra purchases, which raise those prices
    int offered;
  } cases[] = {
      {1, false, 0, 0, 1}, {3, false, 0, 0, 1}, {5, false, 0, 0, 1},  // top buyable level 1, not yet taken
      {5, true, 0, 0, 1},  {6, false, 0, 0, 1},                       // level 2 on offer for a video: level 1
      {10, false, 0, 0, 3},  // 5 costs over twice 4, 4 over twice 3
      {10, true, 0, 0, 4},   // level 6 was taken once: the step starts at 6
      {10, false, 3, 0, 4},  // 3 bought often enough to cost over half of 4
      {10, false, 0, 3, 5},  // 4 costs over half of 5
  };
  for (const Case& c : cases) {
    // Fresh entries for levels 1 to 8 keep the extra purchases and video flags of one case out of
    // the next.
    for (int level = 1; level <= 8; ++level) Store(level) = StoreModel::CreateTank(level);
    Data().SetMergeLevel(c.merge, false);
    // The merge level has to be set first, because it decides which entry is the top one.
    Store(Data().GetMaxBuyLevel()).ads = c.topTakenForVideo;
    // Three extra purchases lift level 3 from 4650 to 7543. Twice that is 15086, more than level
    // 4's 14415, so the search stays at 4. In the same way level 4 rises to 23384, and twice that
    // exceeds level 5's 44686.
    Store(3).number += c.boughtOf3;
    Store(4).number += c.boughtOf4;
    EXPECT_EQ(BottomBtnController::GetBuyLevel(), c.offered)
        << "merge level " << c.merge << (c.topTakenForVideo ? ", top taken" : "") << ", +" << c.boughtOf3 << " of 3, +"
        << c.boughtOf4 << " of 4";
    LM::EventCenter::Get().Dispatch(GEventConst::gUpdateFastBuy);
    EXPECT_EQ(bar->buy_level, c.offered);
    EXPECT_EQ(GameController::Instance()->buy_level, c.offered);
    EXPECT_EQ(bar->buy_t->text, GameTools::StringFormatLong(Store(c.offered).GetPrice()));
  }
  // The last case left level 5 on offer, and the language checks build on that.
  EXPECT_EQ(bar->buy_l->text, "Lv. 5");
  LocalManager::Instance().ReplaceLanguage(::Language::CN);  // the level text follows the language
  EXPECT_EQ(bar->buy_l->text, "5级");
  LocalManager::Instance().ReplaceLanguage(::Language::US);
}

// The cases sit on both sides of each limit: merge level 6 against 7, a score one below the price
// against exactly the price, and 19 videos today against 20.
TEST_F(BottomBar, FreeScoreIsOfferedFromMergeLevelSevenWhileTheOfferIsTooDear) {
  struct Case {
    int merge;
    bool shortOfScore;
    int scoreVideosToday;
    bool shown;
  } cases[] = {{7, true, 0, true}, {6, true, 0, false}, {7, false, 0, false}, {12, true, 20, false}, {12, true, 19, true}};
  for (const Case& c : cases) {
    Data().SetMergeLevel(c.merge, false);
    Data().SetAdsScoreTimes(c.scoreVideosToday, false);
    LM::EventCenter::Get().Dispatch(GEventConst::gUpdateFastBuy);
    // Read after the event, since a new merge level may have changed the level on offer and with
    // it the price.
    const engine::BigInteger price = Store(bar->buy_level).GetPrice();
    Data().SetScore(c.shortOfScore ? price - 1 : price, false);  // announces the change itself
    EXPECT_EQ(bar->score->activeSelf(), c.shown) << "merge level " << c.merge << ", short " << c.shortOfScore;
  }
}

TEST_F(BottomBar, ATapOnQuickBuyBuysIntoTheLowestFreeBenchCell) {
  const std::vector<int> free = board->GetEmptyIndex();
  ASSERT_FALSE(free.empty());
  // Price and score are noted before the tap, because the purchase itself raises the price of the
  // next tank.
  const engine::BigInteger price = Store(bar->buy_level).GetPrice();
  const engine::BigInteger before = Data().GetSocre();
  harness::Tap(game, Centre("Trashcan/FastBuy"));
  game.RunFor(0.5);
  ASSERT_TRUE(board->GetTanks()[static_cast<size_t>(free.front())]);
  EXPECT_EQ(Data().GetTanks()[static_cast<size_t>(free.front())], bar->buy_level);
  EXPECT_EQ(Data().GetSocre(), before - price);
  EXPECT_EQ(engine::SaveStore::GetInt("ClickQuikBuyTimes", 0), 1);
}

TEST_F(BottomBar, AFullBenchFlashesItsCellsAndStillCountsTheClick) {
  FillBench();
  // A million covers the price with ease, so the full bench is the only thing left to stop the
  // purchase.
  Data().SetScore(engine::BigInteger(1000000), false);
  const std::vector<int> grid = Data().GetTanks();
  bar->BuyButtonClick();
  EXPECT_EQ(Data().GetTanks(), grid);
  EXPECT_EQ(Data().GetSocre(), engine::BigInteger(1000000));
  EXPECT_EQ(board->mRedBgs[7]->currentState(), "bg_1");
  EXPECT_EQ(engine::SaveStore::GetInt("ClickQuikBuyTimes", 0), 1);
}

// The first press comes at 0 s, the second at 2.0 s and the check at 3.1 s. A bubble restarted by
// the second press would still be showing then, until about 5 s.
TEST_F(BottomBar, TooLittleScoreSaysSoAndTheBubbleHidesThreeSecondsAfterTheFirstPress) {
  Data().SetScore(engine::BigInteger(0), false);
  bar->BuyButtonClick();
  EXPECT_EQ(ToastText(), LocalManager::Instance().LocalText(LanguageID::string_score_notenough));
  ASSERT_TRUE(bar->bubbles->activeSelf());
  EXPECT_EQ(bar->bubbles_t->text, LocalManager::Instance().LocalText(LanguageID::string_low_price_tank));
  game.RunFor(2.0);
  bar->BuyButtonClick();  // does not restart the bubble's time
  game.RunFor(1.1);
  EXPECT_FALSE(bar->bubbles->activeSelf());
}

TEST_F(BottomBar, ANewTopMergeLevelAnnouncesTheNewTankOnce) {
  // Counted from the value found after the start, so the test doesn't depend on what the booted
  // game has already announced.
  const int times = PlayerManager::Instance().mPlayerInfo.GetBubblesTimes();
  Data().SetMergeLevel(7, false);  // top buyable level 3
  LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);
  ASSERT_TRUE(bar->bubbles->activeSelf());
  EXPECT_EQ(bar->bubbles_t->text, LocalManager::Instance().LocalText(LanguageID::string_unlock_tank));
  EXPECT_EQ(PlayerManager::Instance().mPlayerInfo.GetBubblesTimes(), times + 1);
  LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);  // the same top level: no second count
  EXPECT_EQ(PlayerManager::Instance().mPlayerInfo.GetBubblesTimes(), times + 1);
  harness::Tap(game, Centre("BtnShop"));
  EXPECT_FALSE(bar->bubbles->activeSelf());
}

TEST_F(BottomBar, QuickBuyOffersTheNewTopLevelsTankAtOnce) {
  ASSERT_EQ(bar->buy_level, 1);
  Data().SetMergeLevel(10, false);  // quick-buy's best is now level 3
  // No gUpdateFastBuy is sent here: the merge event alone has to refresh the level, its label and
  // the price.
  LM::EventCenter::Get().Dispatch(GEventConst::gMergeLevelUp);
  EXPECT_EQ(bar->buy_level, 3);
  EXPECT_EQ(GameController::Instance()->buy_level, 3);
  EXPECT_EQ(bar->buy_l->text, "Lv. 3");
  EXPECT_EQ(bar->buy_t->text, GameTools::StringFormatLong(Store(3).GetPrice()));
}

TEST_F(BottomBar, TheBinShowsTheRefundWhileADraggedTankHangsOverIt) {
  // A tank exists both as an object on the board and as a level in the player record, so both are
  // cleared for every cell.
  for (int i = 0; i < TankController::kCells; ++i) {
    board->DestroyObj(i);
    Data().RecycleTanks(i, false);
  }
  board->CreateTank(4, 6, TankState::Normal, false);
  game.Step();
  const glm::vec2 from(engine::Camera::main()->WorldToScreenPoint(board->GetBatterys()[6]->position()));
  const glm::vec2 bin = Centre("Trashcan");
  // Pins the bin's place in screen pixels, because the same point is used below as the finger's
  // target.
  EXPECT_NEAR(bin.x, 360.0f, 1.0f);
  EXPECT_NEAR(bin.y, 80.0f, 1.0f);
  engine::InputSystem& in = harness::Fingers(game);
  const double now = game->time().unscaledTime;
  in.Script(now, engine::PointerAction::Down, 0, from);
  // The finger first moves 80 pixels off the cell and then onto the bin, so the tank is already
  // being dragged when it gets there.
  in.Script(now + 0.1, engine::PointerAction::Move, 0, from + glm::vec2(0, -80));
  in.Script(now + 0.2, engine::PointerAction::Move, 0, bin);
  game.RunFor(0.4);
  ASSERT_TRUE(bar->recycle->activeSelf());
  // The refund is the base price, which ignores earlier purchases: 14415 for level 4.
  EXPECT_EQ(bar->recycle_t->text, GameTools::StringFormatShort(Store(4).GetBasePrise(), 2));
  // Moving away with the finger still down must hide the refund. The second visit then ends with a
  // release over the bin.
  in.Script(game->time().unscaledTime, engine::PointerAction::Move, 0, from);
  game.RunFor(0.2);
  EXPECT_FALSE(bar->recycle->activeSelf());
  in.Script(game->time().unscaledTime, engine::PointerAction::Move, 0, bin);
  in.Script(game->time().unscaledTime + 0.1, engine::PointerAction::Up, 0, bin);
  harness::RunScript(game);
  EXPECT_FALSE(bar->recycle->activeSelf());
  game.RunFor(0.5);
  EXPECT_EQ(Data().GetTanks()[6], 4);  // nothing sells before the recycle panel's answer
}

TEST_F(BottomBar, BuffBadgesShowWhileTheirBuffRunsAndKeepTheLastTime) {
  ASSERT_NE(BuffController::Instance(), nullptr);
  BuffController& buffs = *BuffController::Instance();
  buffs.speedUp = true;
  // 3725 s is 3600 + 2 * 60 + 5, shown as 01:02:05.
  buffs.spUpTime = 3725;
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateBuffTime);
  EXPECT_TRUE(bar->speedUpLabel->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(bar->speedUpLabel->text, "01:02:05");
  EXPECT_FALSE(bar->autoMergeLabel->transform().parent()->gameObject().activeSelf());
  // With no time left but the buff still flagged as running, the label keeps its last text instead
  // of showing zeros. The flag, not the time, hides the badge.
  buffs.spUpTime = 0;
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateBuffTime);
  EXPECT_EQ(bar->speedUpLabel->text, "01:02:05");
  buffs.speedUp = false;
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateBuffTime);
  EXPECT_FALSE(bar->speedUpLabel->transform().parent()->gameObject().activeSelf());
}

}  // namespace
