// Gift boxes on the real board: free boxes open by themselves or on a tap, the video box's offer
// pays a burst of free boxes, spin boxes come first, and a full bench gets nothing and loses nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "board/BoxController.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "locale/LanguageConfig.h"
#include "locale/LocalManager.h"
#include "panels/AdsBoxPanel.h"
#include "sdk/VideoOverlay.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"

namespace {

// Runs gift boxes through the real board, from the queue to the tank they leave behind. Boxes wait
// as counters on TankController, drop onto free bench cells while the game runs, and turn into
// tanks by themselves or on a tap, while a video box leads to AdsBoxPanel instead. The fixture
// starts from an empty board at merge level 12, and tests then shape the bench with Fill or
// FillBenchBut. Game time drives dropping and opening, so the lengths passed to RunFor are part of
// what is checked.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class GiftBoxes : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    board = TankController::Instance();
    ASSERT_NE(board, nullptr);
    Data().SetMergeLevel(12, false);
    Fill({});
  }
  // The video mode is set through a static call and not on the fixture's game, so it is reset here
  // to keep one test's choice from reaching the next.
  void TearDown() override { VideoOverlay::SetMode(std::nullopt); }

  // Empties the board and the queues, then places tanks by cell.
  void Fill(const std::map<int, int>& levels) {
    // Without this, boxes still queued by an earlier case would drop into the cells just cleared.
    board->mBoxCount = board->mSpinBoxCount = board->mAdsBoxCount = 0;
    for (int i = 0; i < TankController::kCells; ++i) {
      board->DestroyObj(i);
      Data().RecycleTanks(i, false);
    }
    // Cells 0 to 4 are the fighting places and 5 to 14 the bench, so the cell number alone decides
    // a tank's state.
    for (auto [cell, level] : levels) board->CreateTank(level, cell, cell < 5 ? TankState::Fighting : TankState::Normal, false);
    game.Step();
  }
  // Every bench cell but `except` holds a tank.
  void FillBenchBut(std::initializer_list<int> except) {
    std::map<int, int> levels;
    for (int i = 5; i < 15; ++i) {
      if (std::find(except.begin(), except.end(), i) == except.end()) levels[i] = 1;
    }
    Fill(levels);
  }
  BoxController* BoxAt(int cell) const { return board->BoxAt(cell); }
  // Gives 0 for a cell without a tank, which is also what a cell with a closed box reports.
  int LevelAt(int cell) const {
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    return tank ? tank->GetComponent<TankAttr>()->level : 0;
  }
  int Boxes() const {
    int n = 0;
    for (int i = 0; i < 15; ++i) n += BoxAt(i) ? 1 : 0;
    return n;
  }
  glm::vec2 ScreenOf(int cell) const {
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(board->GetBatterys()[static_cast<size_t>(cell)]->position()));
  }
  AdsBoxPanel* Panel() const { return UIPanelManager::Instance()->GetPanel<AdsBoxPanel>(); }

  harness::GameHarness game;
  TankController* board = nullptr;
};

TEST_F(GiftBoxes, AFreeBoxDropsIntoTheLowestFreeCellAndOpensByItselfIntoItsTank) {
  // Two free cells show the order: the box must take 9 and leave 12 alone.
  FillBenchBut({9, 12});
  ASSERT_TRUE(game.RunUntil([this] { return BoxAt(9) != nullptr; }, 11.0)) << "a free box every 10 s";
  EXPECT_EQ(BoxAt(9)->type, BoxType::Free);
  EXPECT_FALSE(BoxAt(9)->isOpen);
  EXPECT_EQ(BoxAt(12), nullptr);
  game.RunFor(0.5);
  EXPECT_NEAR(glm::length(BoxAt(9)->transform().localPosition()), 0.0f, 1e-3f) << "it has dropped into the cell";
  // Together with the half second above, this is 5.1 s after the box appeared, by which time it
  // must have opened by itself.
  game.RunFor(4.6);
  EXPECT_EQ(BoxAt(9), nullptr);
  // A free box doesn't give the merge level itself but the box_level that the tank table lists for
  // it.
  EXPECT_EQ(LevelAt(9), TankConfig::Instance().GetTankDataByLevel(12).box_level);
  EXPECT_EQ(Data().GetTanks()[9], LevelAt(9));
}

TEST_F(GiftBoxes, ATapOnAFreeBoxOpensItAtOnce) {
  ASSERT_NE(board->CreateBox(6, BoxType::Free), nullptr);
  game.RunFor(0.5);
  harness::Tap(game, ScreenOf(6));
  EXPECT_EQ(BoxAt(6), nullptr);
  EXPECT_EQ(LevelAt(6), TankConfig::Instance().GetTankDataByLevel(12).box_level);
  EXPECT_FALSE(Panel()->gameObject().activeSelf());
}

TEST_F(GiftBoxes, AVideoBoxBurstDropsFourBoxesOntoFreeCellsOnlyAndTheQueueStopsAtTen) {
  FillBenchBut({5, 7, 8, 11, 14});
  ASSERT_NE(board->CreateBox(5, BoxType::Ads), nullptr);
  // The test sets the counter itself to match the box it has just placed by hand.
  board->mAdsBoxCount = 1;
  board->OpenAdsBox(5);
  // The opened box frees its own cell, so the four queued boxes have five cells to choose from.
  EXPECT_EQ(BoxAt(5), nullptr);
  EXPECT_EQ(board->mBoxCount, 4);
  game.RunFor(0.5);
  EXPECT_EQ(board->mBoxCount, 0);
  int dropped = 0;
  for (int cell : {5, 7, 8, 11, 14}) dropped += BoxAt(cell) ? 1 : 0;
  EXPECT_EQ(dropped, 4);
  for (int cell = 5; cell < 15; ++cell) {
    if (BoxAt(cell)) {
      EXPECT_EQ(LevelAt(cell), 0) << "a box never lands on a tank, cell " << cell;
    }
  }
  // 8 queued plus a burst of 4 would make 12, and the queue stops at 10. Cell 0 holds no box, yet
  // the burst is still paid.
  board->mBoxCount = 8;
  board->OpenAdsBox(0);
  EXPECT_EQ(board->mBoxCount, 10);
}

TEST_F(GiftBoxes, AFullBenchGetsNoBoxAndLosesNone) {
  FillBenchBut({});
  board->mBoxCount = 3;
  board->AddSpinBoxCount(2);
  game.RunFor(61.0);  // past both box timers
  EXPECT_EQ(Boxes(), 0);
  // The counters must be unchanged, not merely above zero: a full bench neither uses up queued
  // boxes nor adds new ones when the timers run out.
  EXPECT_EQ(board->mBoxCount, 3);
  EXPECT_EQ(board->mSpinBoxCount, 2);
  // Clears the object and the record of one cell. The 0.15 s that follow leave time for one box to
  // drop.
  board->DestroyObj(10);
  Data().RecycleTanks(10, false);
  game.RunFor(0.15);
  ASSERT_NE(BoxAt(10), nullptr);
  EXPECT_EQ(BoxAt(10)->type, BoxType::Spin) << "spin boxes come before queued free ones";
  EXPECT_EQ(board->mSpinBoxCount, 1);
}

TEST_F(GiftBoxes, SpinBoxesDropOneAfterAnotherBeforeQueuedFreeBoxesAndOpenIntoTheMergeLevel) {
  board->AddSpinBoxCount(3);
  board->mBoxCount = 2;
  int shown = 0;
  while (board->mSpinBoxCount > 0) {
    game.Step();
    // Compared after every frame, so two boxes dropping in the same frame would be caught.
    EXPECT_LE(Boxes(), shown + 1) << "one box per check";
    shown = Boxes();
    ASSERT_EQ(board->mBoxCount, 2) << "free boxes wait for the spin boxes";
  }
  for (int i = 5; i < 15; ++i) {
    if (BoxAt(i)) {
      EXPECT_EQ(BoxAt(i)->type, BoxType::Spin);
      EXPECT_EQ(BoxAt(i)->poolId, PoolId::Package_Blue);
    }
  }
  game.RunFor(1.5);
  int spinTanks = 0;
  // Level 12 is the merge level itself, which marks the tanks that came from spin boxes.
  for (int i = 5; i < 15; ++i) spinTanks += LevelAt(i) == 12 ? 1 : 0;
  EXPECT_EQ(spinTanks, 3);
}

TEST_F(GiftBoxes, AVideoBoxWaitsAndItsPanelPaysFourBoxesWhenWatchedAndNothingWhenDiscarded) {
  struct Case {
    const char* what;
    VideoMode mode;
    bool discard;
    int queued;
  } cases[] = {{"watched", VideoMode::Watch, false, 4}, {"discarded", VideoMode::Watch, true, 0},
               {"closed early", VideoMode::Skip, false, 0}};
  for (const Case& c : cases) {
    Fill({});
    VideoOverlay::SetMode(c.mode);
    ASSERT_NE(board->CreateBox(7, BoxType::Ads), nullptr);
    board->mAdsBoxCount = 1;
    // Longer than the 5.1 s within which a free box opens by itself.
    game.RunFor(6.0);
    ASSERT_NE(BoxAt(7), nullptr) << c.what << ": a video box never opens by itself";
    EXPECT_EQ(BoxAt(7)->poolId, PoolId::Package_Purple);
    harness::Tap(game, ScreenOf(7));
    ASSERT_TRUE(Panel()->gameObject().activeSelf()) << c.what;
    EXPECT_EQ(board->mAdsBoxCount, 0);
    EXPECT_EQ(Panel()->index, 7);
    // Noted before the answer, as the day's count of box videos may rise by one only when the
    // video was watched to its end.
    const int boxVideos = Data().GetAdsBoxTimes();
    // Adds queued boxes to those already on the bench, so the sum stays the same while a burst is
    // dropping. Taking it before and after leaves out free boxes that the timer brought earlier.
    auto freeBoxes = [this] {
      int n = board->mBoxCount;
      for (int i = 5; i < 15; ++i) n += BoxAt(i) && BoxAt(i)->type == BoxType::Free ? 1 : 0;
      return n;
    };
    const int freeBefore = freeBoxes();
    if (c.discard) {
      Panel()->btnClose->onClick.Invoke();
    } else {
      Panel()->btnAD->onClick.Invoke();
      game.RunUntil([this] { return !Panel()->gameObject().activeSelf(); }, 20.0);
    }
    // The burst drops at once; count what is queued and what already landed.
    const int free = freeBoxes() - freeBefore;
    // A video closed early pays nothing and leaves both the panel and the box in place. The offer
    // is then turned down by hand, so the checks below hold for all three cases.
    if (c.mode == VideoMode::Skip) {
      EXPECT_TRUE(Panel()->gameObject().activeSelf()) << c.what << ": the offer stays open";
      ASSERT_NE(BoxAt(7), nullptr) << c.what;
      Panel()->btnClose->onClick.Invoke();
    }
    game.RunFor(0.5);
    // A free box may have landed in the same cell by now, so the type is checked and not just
    // whether the cell is empty.
    EXPECT_EQ(BoxAt(7) && BoxAt(7)->type == BoxType::Ads, false) << c.what << ": the video box is gone";
    EXPECT_FALSE(Panel()->gameObject().activeSelf()) << c.what;
    EXPECT_EQ(Data().GetAdsBoxTimes(), boxVideos + (c.queued ? 1 : 0)) << c.what;
    if (c.queued) {
      EXPECT_EQ(free, c.queued) << c.what;  // the game stood still under the video
    } else {
      EXPECT_EQ(free, 0) << c.what;
    }
  }
}

TEST_F(GiftBoxes, QuittingWithAClosedFreeBoxKeepsATankInItsCell) {
  Data().SetMergeLevel(20, false);
  ASSERT_NE(board->CreateBox(8, BoxType::Free), nullptr);
  ASSERT_NE(board->CreateBox(9, BoxType::Ads), nullptr);
  game.Step();
  game->ReportQuit();
  // Loads the record back from the save instead of reading Data(), so the test sees what quitting
  // really stored. The closed free box counts as the level 12 tank it holds at merge level 20.
  GameData back = GameData::LoadPlayer();
  EXPECT_EQ(back.GetTanks()[8], 12);
  EXPECT_EQ(back.GetTanks()[9], 0) << "a video box is not a tank";
}

TEST_F(GiftBoxes, TheBoxPanelDrawsOverTheGame) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  // Pictures are written only when this variable names a folder. The pixel check at the end runs
  // either way.
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  const std::string lang = std::getenv("BB_PANEL_LANG") ? std::getenv("BB_PANEL_LANG") : "US";
  if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
  ASSERT_NE(board->CreateBox(6, BoxType::Ads), nullptr);
  ASSERT_NE(board->CreateBox(7, BoxType::Free), nullptr);
  game.RunFor(0.5);
  if (dir) screen.display().SavePng((std::filesystem::path(dir) / ("Boxes_" + lang + ".png")).string());
  board->OpenNormalBox(7, BoxType::Free);
  board->DestroyObj(6);
  game.RunFor(0.2);
  if (dir) screen.display().SavePng((std::filesystem::path(dir) / ("BoxEffects_" + lang + ".png")).string());
  // Taken just before the panel opens, so a changed colour at this point shows that the panel was
  // drawn over the board.
  const auto before = screen.Pixel(360, 700);
  UIPanelManager::Instance()->ShowUI<AdsBoxPanel>(6, 14);
  game.RunFor(0.5);
  EXPECT_NE(screen.Pixel(360, 700), before);
  if (dir) screen.display().SavePng((std::filesystem::path(dir) / ("AdsBoxPanel_" + lang + ".png")).string());
}

}  // namespace
