// The merge board under a scripted finger: drops that return, merges, swaps and moves between the
// bench and the battle slots, auto-merge pacing, purchases the player cannot afford, and a board that
// is gone while its store and boxes live on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "board/StoreManager.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "play/BuffController.h"
#include "ui/UIPanelManager.h"

namespace {

// The record comes back by reference, so what a test sets through it is what the running game
// reads next.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class Board : public ::testing::Test {
 public:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests below may use
    // `board` without checking it.
    ASSERT_TRUE(game.Boot());
    board = TankController::Instance();
    ASSERT_NE(board, nullptr);
    // The tests count on this numbering: cells 0 to 4 are battle slots and 5 to 14 are the bench.
    ASSERT_EQ(board->GetBatterys().size(), 15u);
    // A best level of 10 lets small merges happen without raising it. The test that needs it
    // raised lowers it to 3 first.
    Data().SetMergeLevel(10, false);
  }

  // Empties the board, then places `levels` by cell.
  void Layout(const std::map<int, int>& levels) { ASSERT_TRUE(game.PlaceTanks(levels)); }

  // An empty cell reads as 0, the same value the grid in the save record uses, so the two can be
  // compared cell by cell without a special case.
  int LevelAt(int cell) const {
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    return tank ? tank->GetComponent<TankAttr>()->level : 0;
  }
  // Returns null for an empty cell, so a test should know that the cell is filled before it looks
  // through the pointer.
  TankAttr* TankAt(int cell) const {
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    return tank ? tank->GetComponent<TankAttr>() : nullptr;
  }

  // Depth is dropped, as touches have only x and y. Screen y grows upwards: the battle slots have
  // larger values than the bench.
  glm::vec2 ScreenOf(int cell) const {
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(board->GetBatterys()[static_cast<size_t>(cell)]->position()));
  }

  // Drags from one cell to a screen point and lets every animation finish.
  void DragTo(int from, glm::vec2 to) {
    harness::Drag(game, ScreenOf(from), to, 0.3f);
    game.RunFor(1.0);
  }

  // The save record's grid must mirror the tanks on the board.
  void ExpectGridMatchesBoard() const {
    const std::vector<int>& grid = Data().GetTanks();
    for (int i = 0; i < TankController::kCells; ++i) EXPECT_EQ(grid[static_cast<size_t>(i)], LevelAt(i)) << "cell " << i;
  }

  harness::GameHarness game;
  TankController* board = nullptr;
};

TEST_F(Board, EveryCellIsOnScreenAndHitByItsOwnTouch) {
  for (int i = 0; i < TankController::kCells; ++i) {
    glm::vec2 p = ScreenOf(i);
    EXPECT_GT(p.x, 0.0f) << i;
    EXPECT_LT(p.x, 720.0f) << i;
    EXPECT_GT(p.y, 150.0f) << i;  // above the bottom bar
    EXPECT_LT(p.y, 1280.0f) << i;
  }
  // Battle slots sit further up the screen than the bench.
  EXPECT_GT(ScreenOf(2).y, ScreenOf(7).y);
  // Cells 2, 7 and 12 lie five apart, one from each group of five, so the two comparisons order
  // all three groups from top to bottom.
  EXPECT_GT(ScreenOf(7).y, ScreenOf(12).y);
}

TEST_F(Board, DropsThatReturnLeaveTheBoardAsItWas) {
  struct Case {
    const char* what;
    int from;
    std::function<glm::vec2(Board&)> to;
  };
  // Each case must end in a return for a different reason: the tank's own cell, a point near the
  // top edge that no cell covers, a cell taken by a box, and two equal tanks that cannot merge
  // because 60 is the top level.
  const std::vector<Case> cases = {
      {"own cell", 5, [](Board& b) { return b.ScreenOf(5); }},
      {"outside every cell", 5, [](Board&) { return glm::vec2(360.0f, 1250.0f); }},
      {"a gift box", 5, [](Board& b) { return b.ScreenOf(8); }},
      {"two tanks at the top level", 10, [](Board& b) { return b.ScreenOf(11); }},
  };
  for (const Case& c : cases) {
    Layout({{5, 3}, {6, 3}, {10, 60}, {11, 60}});
    engine::GameObject& box = game->CreateGameObject("Box");
    // A bare object in the slot is enough for cell 8 to count as taken by a box. No box controller
    // is needed, because the drop must be refused without opening anything.
    board->mBoxs[8].Reset(&box);
    // Capture starts after the layout and just before the drag, so the messages checked below
    // belong to this case's drop.
    engine::LogCapture log;
    DragTo(c.from, c.to(*this));
    // The slot lets go of the box before the box is destroyed, so the board is not left pointing
    // at a dead object when the next case clears it.
    board->mBoxs[8].Reset();
    engine::Destroy(&box);
    EXPECT_EQ(LevelAt(5), 3) << c.what;
    EXPECT_EQ(LevelAt(6), 3) << c.what;
    EXPECT_EQ(LevelAt(10), 60) << c.what;
    EXPECT_EQ(LevelAt(11), 60) << c.what;
    EXPECT_EQ(LevelAt(8), 0) << c.what;
    // The first text says that the drag ended in a return, the second that the level is already
    // the highest. Either one will do.
    EXPECT_TRUE(log.Contains(">>>>>完成拖动->返回") || log.Contains("已是最高等级")) << c.what;
    TankAttr* dragged = TankAt(c.from);
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetTankState(), TankState::Normal) << c.what;
    // A tank's position is relative to its cell, so being home means a local position of zero.
    EXPECT_NEAR(glm::length(dragged->transform().localPosition()), 0.0f, 1e-3f) << c.what;  // back home
    EXPECT_FALSE(board->mIsDrag) << c.what;
    ExpectGridMatchesBoard();
  }
}

TEST_F(Board, EqualTanksMergeIntoTheNextLevelOnTheTargetCell) {
  Layout({{5, 3}, {6, 3}});
  DragTo(5, ScreenOf(6));
  EXPECT_EQ(LevelAt(5), 0);
  EXPECT_EQ(LevelAt(6), 4);
  EXPECT_EQ(TankAt(6)->GetTankState(), TankState::Normal);
  ExpectGridMatchesBoard();
}

// A merge bursts over the tank it makes, not hidden under it.
TEST_F(Board, AMergeBurstsOverItsNewTank) {
  Layout({{5, 3}, {6, 3}});
  harness::Drag(game, ScreenOf(5), ScreenOf(6), 0.3f);
  ASSERT_TRUE(game.RunUntil([&] { return LevelAt(6) == 4; }, 2.0));
  game.Step();
  std::vector<engine::Renderer*> drawn;
  TankAt(6)->gameObject().GetComponentsInChildren(drawn);
  const engine::ParticleSystem* burst = nullptr;
  int tankOrder = INT_MIN;
  for (engine::Renderer* r : drawn) {
    if (auto* ps = dynamic_cast<engine::ParticleSystem*>(r); ps && r->gameObject().name == "Effect_Merge_Succ") {
      burst = ps;
    } else {
      tankOrder = std::max(tankOrder, r->sortingOrder);
    }
  }
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->particleCount(), 0);
  EXPECT_GT(burst->sortingOrder, tankOrder);
}

TEST_F(Board, MergingAboveTheBestLevelRaisesIt) {
  // With the fixture's best level of 10, a merge to 4 would raise nothing. From 3 it is a new
  // best.
  Data().SetMergeLevel(3, false);
  Layout({{5, 3}, {6, 3}});
  DragTo(5, ScreenOf(6));
  EXPECT_EQ(LevelAt(6), 4);
  EXPECT_EQ(Data().GetMergeLevel(), 4);
}

TEST_F(Board, SwapsAndMovesTakeTheLookOfTheirNewCell) {
  // State and scale belong to the cell and not to the tank: a battle slot gives Fighting at scale
  // 1.0, a bench cell Normal at 0.7. The swap therefore has to change both tanks.
  Layout({{0, 7}, {5, 3}});
  DragTo(5, ScreenOf(0));  // bench → occupied battle slot: swap
  EXPECT_EQ(LevelAt(0), 3);
  EXPECT_EQ(LevelAt(5), 7);
  EXPECT_EQ(TankAt(0)->GetTankState(), TankState::Fighting);
  EXPECT_FLOAT_EQ(TankAt(0)->transform().localScale().x, 1.0f);
  EXPECT_EQ(TankAt(5)->GetTankState(), TankState::Normal);
  EXPECT_FLOAT_EQ(TankAt(5)->transform().localScale().x, 0.7f);

  // This drag builds on the swap above: slot 0 now holds the level 3 tank, which must shrink again
  // on the bench.
  DragTo(0, ScreenOf(12));  // battle → empty bench cell: move
  EXPECT_EQ(LevelAt(0), 0);
  EXPECT_EQ(LevelAt(12), 3);
  EXPECT_EQ(TankAt(12)->GetTankState(), TankState::Normal);
  EXPECT_FLOAT_EQ(TankAt(12)->transform().localScale().x, 0.7f);
  ExpectGridMatchesBoard();
}

TEST_F(Board, ADraggedTankRidesAboveTheFingerAndTheBinIsAnOrdinaryDropOnlyInTheTutorial) {
  // Out of the tutorial the bin asks whether to sell, with the tank waiting above the board; during
  // the scripted tutorial (step 4: put a tank in a battle slot) it is an ordinary drop outside every cell.
  for (int guide : {9, 4}) {
    PlayerManager::Instance().mPlayerInfo.SetGuideIndex(guide);
    Layout({{6, 5}});
    engine::InputSystem& in = harness::Fingers(game);
    const double now = game->time().unscaledTime;
    // Down and Move are scripted without an Up, so the drag is still open when the checks look at
    // it. DragTo would already have let go.
    in.Script(now, engine::PointerAction::Down, 0, ScreenOf(6));
    in.Script(now + 0.1, engine::PointerAction::Move, 0, ScreenOf(2));
    game.RunFor(0.2);
    ASSERT_TRUE(board->mIsDrag);
    EXPECT_EQ(TankAt(6)->GetTankState(), TankState::DragIng);
    // The lift is measured from cell 2, where the finger is, and not from the tank's home in cell
    // 6. It should be about two world units.
    const float lift = TankAt(6)->transform().position().y - board->GetBatterys()[2]->position().y;
    EXPECT_NEAR(lift, 2.0f, 0.3f);
    const auto score = Data().GetSocre();
    engine::LogCapture log;
    const glm::vec2 bin(360.0f, 80.0f);
    in.Script(game->time().unscaledTime, engine::PointerAction::Move, 0, bin);
    in.Script(game->time().unscaledTime + 0.05, engine::PointerAction::Up, 0, bin);
    harness::RunScript(game);
    game.RunFor(0.5);
    EXPECT_EQ(LevelAt(6), 5) << "guide step " << guide;
    EXPECT_EQ(LevelAt(2), 0) << "guide step " << guide;
    EXPECT_EQ(Data().GetSocre(), score);  // nothing was sold
    // The text reports a finger point that could not be resolved. A release over the bin must
    // still be found on the field, so it may not appear.
    EXPECT_FALSE(log.Contains("识别手指点失败"));  // the bin lies over the field
    ExpectGridMatchesBoard();
    UIPanelBase* recycle = UIPanelManager::Instance()->GetPanel("RecyclePanel");
    ASSERT_NE(recycle, nullptr);
    // The panel object exists in both passes, and only its active flag tells them apart: shown at
    // step 9, hidden at step 4.
    EXPECT_EQ(recycle->gameObject().activeSelf(), guide == 9) << "guide step " << guide;
    UIPanelManager::Instance()->HideUI("RecyclePanel");  // not sold: the tank goes home
    game.RunFor(0.5);
  }
}

TEST_F(Board, AutoMergeJoinsBenchPairsOneASecondAndLeavesTheBattleSlots) {
  // The bench holds two pairs, level 3 in cells 5 and 7 and level 5 in cells 6 and 8. Slots 0 and
  // 1 hold a matching pair as well, which must stay apart.
  Layout({{0, 3}, {1, 3}, {5, 3}, {6, 5}, {7, 3}, {8, 5}});
  BuffController::Instance()->AddAutoMergeTime();
  double firstStart = -1, secondStart = -1;
  // The null check is needed because one tank of each pair disappears while the test is still
  // watching its cell.
  auto merging = [&](int cell) { return TankAt(cell) && TankAt(cell)->GetTankState() == TankState::AutoMerge; };
  game.RunUntil(
      [&] {
        // -1 means not seen yet. The guard keeps the first sighting, as the state lasts for more
        // than one check.
        if (firstStart < 0 && (merging(5) || merging(7))) firstStart = engine::Time::time();
        if (secondStart < 0 && (merging(6) || merging(8))) secondStart = engine::Time::time();
        // Waiting for level 6 in cell 6 means the second merge has finished, not just begun,
        // before the results are read.
        return secondStart >= 0 && LevelAt(6) == 6;
      },
      5.0);
  ASSERT_GE(firstStart, 0.0);
  ASSERT_GE(secondStart, 0.0);
  EXPECT_GE(secondStart - firstStart, 1.0);
  EXPECT_EQ(LevelAt(5), 4);
  EXPECT_EQ(LevelAt(7), 0);
  EXPECT_EQ(LevelAt(6), 6);
  EXPECT_EQ(LevelAt(8), 0);
  EXPECT_EQ(LevelAt(0), 3);
  EXPECT_EQ(LevelAt(1), 3);
  game.RunFor(2.0);  // nothing left to pair on the bench
  EXPECT_EQ(LevelAt(5), 4);
  EXPECT_EQ(LevelAt(6), 6);
  ExpectGridMatchesBoard();

  // Once the buff has run out, a pair on the bench waits for the player.
  BuffController::Instance()->aMTime = 0;
  // Setting the time to 0 does not clear the flag by itself. A later tick does that, so time has
  // to pass before the flag is checked.
  game.RunFor(1.5);
  ASSERT_FALSE(BuffController::Instance()->autoMerge);
  // The new pair is laid out only after the flag is down, or the running buff could still join it.
  Layout({{5, 2}, {6, 2}});
  game.RunFor(3.0);
  EXPECT_EQ(LevelAt(5), 2);
  EXPECT_EQ(LevelAt(6), 2);
}

TEST_F(Board, APurchaseWithoutEnoughScoreChangesNothing) {
  Layout({});
  StoreModel& store = *StoreManager::Instance().GetStore(1);
  const int bought = store.number;
  // One point below the price is the closest miss. The second half of the test pays exactly the
  // price, which must be enough and leave 0.
  Data().SetScore(store.GetPrice() - 1, false);
  StoreManager::Instance().BuyTank(5, store, false);
  EXPECT_EQ(LevelAt(5), 0);
  EXPECT_EQ(store.number, bought);
  EXPECT_EQ(Data().GetSocre(), store.GetPrice() - 1);

  Data().SetScore(store.GetPrice(), false);
  StoreManager::Instance().BuyTank(5, store, false);
  EXPECT_EQ(LevelAt(5), 1);
  // The same purchase now succeeds, so `bought` from before the refused attempt is still the right
  // base for the count.
  EXPECT_EQ(store.number, bought + 1);
  EXPECT_EQ(Data().GetSocre(), 0);
  ExpectGridMatchesBoard();
}

// The store and the boxes reach the board only while it lives: with it gone, a purchase and a box
// opening by itself leave the grid as it was (and never touch the dead board).
TEST_F(Board, OnceTheBoardIsGoneAPurchaseAndABoxOpeningByItselfPlaceNoTank) {
  Layout({});
  ASSERT_NE(board->CreateBox(6, BoxType::Free), nullptr);
  BoxController* box = board->BoxAt(6);
  engine::Destroy(board);  // the component alone: the cells and the box stay
  game.Step();
  ASSERT_EQ(TankController::Instance(), nullptr);
  StoreModel& store = *StoreManager::Instance().GetStore(1);
  Data().SetScore(store.GetPrice(), false);
  StoreManager::Instance().BuyTank(7, store, false);
  game.RunFor(6.0);  // past the free box's own opening
  EXPECT_TRUE(box->isOpen) << "the box stopped waiting";
  EXPECT_EQ(Data().GetTanks()[6], 0);
  EXPECT_EQ(Data().GetTanks()[7], 0);
}

}  // namespace
