// Selling a tank on the bin and the free points offer, in the running game under a scripted finger:
// the sale pays once and frees the cell, every other way out sends the tank home, and the points
// offered for a video are the amount shown when the panel opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "board/BottomBtnController.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "locale/LocalManager.h"
#include "panels/GetScorePanel.h"
#include "panels/RecyclePanel.h"
#include "sdk/VideoOverlay.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

using engine::BigInteger;

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
UIPanelManager& Ui() { return *UIPanelManager::Instance(); }
StoreModel& Store(int level) { return *StoreManager::Instance().GetStore(level); }

using harness::Centre;

// Boots the whole game for each test and drives it by finger. Tests set the board with Layout, act
// by drags and taps, then compare three views that must agree: the tanks on the board, the levels
// in the save record and the score.
class SellPanels : public ::testing::Test {
 public:
  // A failed assertion here makes gtest skip the test body, so tests use the four pointers without
  // checking them. Fire is held so that broken bricks add no points to the sums the tests compare.
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    board = TankController::Instance();
    bar = BottomBtnController::Instance();
    recycle = Ui().GetPanel<RecyclePanel>();
    getScore = Ui().GetPanel<GetScorePanel>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(recycle, nullptr);
    ASSERT_NE(getScore, nullptr);
    Data().SetMergeLevel(12, false);
    PlayerManager::Instance().mPlayerInfo.SetGuideIndex(9);  // past the scripted tutorial
  }
  // The video mode is static and outlives the fixture, so it is cleared here or the next test
  // would start with this one's mode.
  void TearDown() override { VideoOverlay::SetMode(std::nullopt); }

  // Replaces the whole board: cells missing from `levels` end up empty. Cells 0 to 4 hold fighting
  // tanks and the rest idle ones, so {{0, 12}, {5, 3}} gives a level 12 fighter and a level 3 tank
  // in reserve.
  void Layout(const std::map<int, int>& levels) {
    for (int i = 0; i < TankController::kCells; ++i) {
      // The tank object and its saved level are separate records, and both must go; otherwise a
      // cell could look empty on the board while the save still names a tank.
      board->DestroyObj(i);
      Data().RecycleTanks(i, false);
    }
    for (auto [cell, level] : levels) board->CreateTank(level, cell, cell < 5 ? TankState::Fighting : TankState::Normal, false);
    game.HoldFire();  // no brick income to blur the score
    game.Step();
  }
  // Reads the board, not the save record. An empty cell gives 0, so a result of 0 after a sale
  // means the tank object is gone.
  int LevelAt(int cell) const {
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    return tank ? tank->GetComponent<TankAttr>()->level : 0;
  }
  glm::vec2 CellOnScreen(int cell) const {
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(board->GetBatterys()[static_cast<size_t>(cell)]->position()));
  }
  // The path must exist under the bar, since the result of Find is dereferenced unchecked.
  glm::vec2 On(std::string_view path) { return Centre(*bar->transform().Find(path)); }
  glm::vec2 OnPanel(UIPanelBase& panel, std::string_view path) { return Centre(*panel.transform().Find(path)); }
  static bool Open(UIPanelBase& panel) { return panel.gameObject().activeSelf(); }

  // A finger carries the tank of `cell` onto the bin and lets go.
  void DropOnBin(int cell) {
    // The drag ends on the bin; the half second after it lets the panel open, or the tank return,
    // before the test looks.
    harness::Drag(game, CellOnScreen(cell), On("Trashcan"), 0.3f);
    game.RunFor(0.5);
  }
  // The tank of `cell` stands at home, on the board and in the save record, ready for a new drag.
  void ExpectHome(int cell, int level) {
    EXPECT_EQ(LevelAt(cell), level);
    EXPECT_EQ(Data().GetTanks()[static_cast<size_t>(cell)], level);
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    // A fatal failure leaves only this helper, not the calling test; it guards the dereferences
    // below.
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->GetComponent<TankAttr>()->GetTankState(), cell < 5 ? TankState::Fighting : TankState::Normal);
    // The position is local to the tank's parent, so near zero means it sits right on its cell and
    // is not left where the finger dropped it.
    EXPECT_NEAR(glm::length(tank->transform().localPosition()), 0.0f, 1e-3f);
    EXPECT_FALSE(board->mIsDrag);
    EXPECT_FALSE(board->mDragTransform);
  }

  harness::GameHarness game;
  // Borrowed from the booted game: null until SetUp fills them, and never deleted here.
  TankController* board = nullptr;
  BottomBtnController* bar = nullptr;
  RecyclePanel* recycle = nullptr;
  GetScorePanel* getScore = nullptr;
};

TEST_F(SellPanels, SellingPaysTheRefundOnceAndFreesTheCell) {
  Layout({{6, 4}, {7, 2}});
  const BigInteger refund = Store(4).GetBasePrise();
  ASSERT_GT(refund, BigInteger(0));
  Data().SetScore(BigInteger(500), false);

  DropOnBin(6);
  ASSERT_TRUE(Open(*recycle));
  EXPECT_EQ(recycle->text->text, refund.ToString());
  EXPECT_EQ(recycle->tank->sprite.path(), "Things/Tank/Sprites/4");
  EXPECT_EQ(Data().GetTanks()[6], 4) << "nothing is sold before the answer";
  EXPECT_EQ(Data().GetSocre(), BigInteger(500));

  // Read once while the panel is open, so both taps land on the same point whatever the closing
  // panel does to its button.
  const glm::vec2 confirm = OnPanel(*recycle, "bg/btn");
  harness::Tap(game, confirm);
  harness::Tap(game, confirm);  // again, while the panel closes
  game.RunFor(0.5);
  EXPECT_FALSE(Open(*recycle));
  // Paying on both taps would give 500 plus twice the refund.
  EXPECT_EQ(Data().GetSocre(), BigInteger(500) + refund);
  EXPECT_EQ(LevelAt(6), 0);
  EXPECT_EQ(Data().GetTanks()[6], 0);
  // Cells 0 to 4 are empty here too, yet the list must start at 5, the first reserve cell; the
  // freed cell 6 need only be somewhere in it.
  EXPECT_EQ(board->GetEmptyIndex().front(), 5);
  EXPECT_NE(std::find(board->GetEmptyIndex().begin(), board->GetEmptyIndex().end(), 6), board->GetEmptyIndex().end());
  EXPECT_FALSE(board->mIsDrag);

  // The board takes the next drag: the other tank moves into the freed cell.
  harness::Drag(game, CellOnScreen(7), CellOnScreen(6), 0.3f);
  game.RunFor(0.5);
  EXPECT_EQ(LevelAt(6), 2);
  EXPECT_EQ(Data().GetSocre(), BigInteger(500) + refund);
}

TEST_F(SellPanels, ThePanelClosedWithoutConfirmingSendsTheTankHome) {
  struct Case {
    const char* how;
    // Takes the fixture as an argument, so the closing actions capture nothing and reach the panel
    // through it.
    std::function<void(SellPanels&)> close;
  } cases[] = {
      {"the back button", [](SellPanels& t) { harness::Tap(t.game, t.OnPanel(*t.recycle, "bg/back")); }},
      {"every panel hidden", [](SellPanels&) { Ui().HideAllPanel(); }},
      {"its object switched off", [](SellPanels& t) { t.recycle->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each way out starts from a fresh board, because the previous round left its tank in cell 9.
    Layout({{8, 3}});
    Data().SetScore(BigInteger(100), false);
    DropOnBin(8);
    ASSERT_TRUE(Open(*recycle));
    c.close(*this);
    game.RunFor(0.6);
    EXPECT_FALSE(Open(*recycle));
    ExpectHome(8, 3);
    EXPECT_EQ(Data().GetSocre(), BigInteger(100));
    // A later drag is not refused: the tank moves on.
    harness::Drag(game, CellOnScreen(8), CellOnScreen(9), 0.3f);
    game.RunFor(1.0);
    EXPECT_EQ(LevelAt(8), 0);
    EXPECT_EQ(LevelAt(9), 3);
  }
}

// Cell 0 holds a fighting tank whose level equals the merge level set in SetUp. The score starts
// at 0, so afterwards it must be exactly the refund.
TEST_F(SellPanels, TheOnlyTankOfTheTopLevelSellsAndTheMergeLevelStays) {
  Layout({{0, 12}, {5, 3}});
  Data().SetScore(BigInteger(0), false);
  DropOnBin(0);
  ASSERT_TRUE(Open(*recycle));
  harness::Tap(game, OnPanel(*recycle, "bg/btn"));
  game.RunFor(0.5);
  EXPECT_EQ(LevelAt(0), 0);
  EXPECT_EQ(Data().GetSocre(), Store(12).GetBasePrise());
  EXPECT_EQ(Data().GetMergeLevel(), 12) << "what the player unlocked stays unlocked";
}

TEST_F(SellPanels, DuringTheScriptedTutorialTheBinSellsNothing) {
  // Takes back the 9 from SetUp: at index 8 the tutorial still runs, so the drop must open no
  // panel and the tank must go home.
  PlayerManager::Instance().mPlayerInfo.SetGuideIndex(8);
  Layout({{6, 4}});
  DropOnBin(6);
  EXPECT_FALSE(Open(*recycle));
  ExpectHome(6, 4);
}

class FreeScore : public SellPanels {
 public:
  // The bottom bar's button shows while points are short of the quick-buy offer; a tap opens the panel.
  void OpenFromTheBar() {
    // Three videos already counted is the baseline: a watched one must make it 4, a skipped one
    // must leave it at 3.
    Data().SetAdsScoreTimes(3, false);
    Data().SetScore(BigInteger(0), false);
    ASSERT_TRUE(bar->score->activeSelf());
    game.Step();
    harness::Tap(game, On("Trashcan/GetScore"));
    game.RunFor(0.5);
    ASSERT_TRUE(Open(*getScore));
  }
};

TEST_F(FreeScore, AWatchedVideoPaysTheOfferFixedAtOpeningAndCountsIt) {
  VideoOverlay::SetMode(VideoMode::Watch);
  Layout({{5, 1}});
  // Worked out before the panel opens, as the price of the highest level that can be bought at
  // that moment.
  const BigInteger offered = Store(Data().GetMaxBuyLevel()).GetPrice();
  OpenFromTheBar();
  EXPECT_EQ(getScore->text->text, GameTools::StringFormatLong(offered));
  EXPECT_EQ(getScore->times->text, "Left today: " + std::to_string(GameConfig::Values().get_score_times - 3));

  // A purchase while the panel is open raises the price; the offer stays.
  Data().SetScore(offered, false);
  StoreManager::Instance().BuyTank(6, Store(Data().GetMaxBuyLevel()), false);
  ASSERT_GT(Store(Data().GetMaxBuyLevel()).GetPrice(), offered);
  // Taken after the purchase, so whatever that cost stays out of the comparison and the difference
  // is the video's payment alone.
  const BigInteger before = Data().GetSocre();

  harness::Tap(game, OnPanel(*getScore, "bg/btn"));
  // Waits for the panel to close by itself once the video has played, for at most 30 seconds.
  ASSERT_TRUE(game.RunUntil([&] { return !Open(*getScore); }, 30.0));
  EXPECT_EQ(Data().GetSocre(), before + offered);
  EXPECT_EQ(Data().GetAdsScoreTimes(), 4);
}

TEST_F(FreeScore, ASkippedVideoPaysNothingAndLeavesThePanelOpen) {
  VideoOverlay::SetMode(VideoMode::Skip);
  OpenFromTheBar();
  const BigInteger before = Data().GetSocre();
  harness::Tap(game, OnPanel(*getScore, "bg/btn"));
  game.RunFor(2.0);
  EXPECT_TRUE(Open(*getScore));
  EXPECT_EQ(Data().GetSocre(), before);
  // A skipped video must not use up one of the day's offers either.
  EXPECT_EQ(Data().GetAdsScoreTimes(), 3);
  harness::Tap(game, OnPanel(*getScore, "bg/back"));
  game.RunFor(0.5);
  EXPECT_FALSE(Open(*getScore));
  EXPECT_EQ(Data().GetSocre(), before);
}

// BB_PANEL_SHOTS=/tmp/x BB_PANEL_LANG=DE saves each panel as a PNG.
TEST_F(SellPanels, EachPanelDrawsOverTheGame) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  if (const char* lang = std::getenv("BB_PANEL_LANG")) {
    // An unknown name leaves the language as it is, though the file name below still carries the
    // name as given.
    if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
  }
  Layout({{6, 23}});
  struct Case {
    const char* name;
    std::function<void()> show;
  } cases[] = {
      {"RecyclePanel", [this] { DropOnBin(6); }},
      {"RecyclePanelHuge", [] { Ui().ShowUI<RecyclePanel>(60, BigInteger::Parse("123456789012345678901234567890")); }},
      {"GetScorePanel", [] { Ui().ShowUI<GetScorePanel>(); }},
  };
  game.Step(2);
  for (const Case& c : cases) {
    // One pixel is compared before and after, so the check works without a folder for the
    // pictures.
    const auto before = screen.Pixel(360, 700);
    c.show();
    game.RunFor(0.5);
    EXPECT_NE(screen.Pixel(360, 700), before) << c.name;
    if (dir) {
      const std::string lang = std::getenv("BB_PANEL_LANG") ? std::getenv("BB_PANEL_LANG") : "US";
      screen.display().SavePng((std::filesystem::path(dir) / (std::string(c.name) + "_" + lang + ".png")).string());
    }
    // Both are hidden whichever was shown, so the next case takes its first pixel from the bare
    // game and not from a panel left open.
    Ui().HideUI<RecyclePanel>();
    Ui().HideUI<GetScorePanel>();
    game.RunFor(0.5);
  }
}

}  // namespace
