// The merge board's two offers through the running game: the celebration of a new merge level
// with its one-time reward and the elite that follows its close, the video swap of a low tank, and
// the store's refresh news the shop listens for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BrickController.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/Fingers.h"
#include "harness/FlyIns.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "panels/MergeLevelUpPanel.h"
#include "panels/MergeMorePanel.h"
#include "play/GameController.h"
#include "sdk/VideoOverlay.h"
#include "ui/UIPanelManager.h"

namespace {

// Each test boots a game, lays tanks on the board by cell and level, and follows an offer from its
// trigger to its effect on the player's data and the board. A finger drag merges two tanks, the
// new merge level opens the celebration, and its close releases the elite. The video offer starts
// from the store's merge counter and ends in a swapped tank. Balances are compared with values
// read beforehand, so the tests do not depend on what a new player starts with.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class MergePanels : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    board = TankController::Instance();
    bricks = BrickController::Instance();
    levelUp = UIPanelManager::Instance()->GetPanel<MergeLevelUpPanel>();
    more = UIPanelManager::Instance()->GetPanel<MergeMorePanel>();
    ASSERT_TRUE(board && bricks && levelUp && more);
  }

  // Keys are cells and values are tank levels, so {5, 7} puts a level 7 tank on cell 5. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Layout(const std::map<int, int>& levels) { ASSERT_TRUE(game.PlaceTanks(levels)); }

  // Null for an empty cell, so the tests assert on the result before they read a level.
  TankAttr* TankAt(int cell) const {
    const auto& tank = board->GetTanks()[static_cast<size_t>(cell)];
    return tank ? tank->GetComponent<TankAttr>() : nullptr;
  }
  // The platforms stand in the 3D world, so a finger needs their position projected through the
  // camera.
  glm::vec2 ScreenOf(int cell) const {
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(board->GetBatterys()[static_cast<size_t>(cell)]->position()));
  }
  // The path is relative to the panel and must name a child with a RectTransform, because what
  // Find returns is used at once.
  glm::vec2 Centre(UIPanelBase& panel, const char* path) {
    glm::vec3 c[4];
    panel.transform().Find(path)->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  // A missing or hidden row gives an empty string, so comparing with "$1.00" also proves that the
  // row is on show.
  std::string Amount(UIPanelBase& panel, const char* row) {
    engine::Transform* t = panel.transform().Find(std::string(row) + "/amount");
    return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<engine::Text>()->text : "";
  }

  // Two level-7 tanks on the bench merged by a finger, from merge level 7.
  void MergeTwoSevens() {
    Layout({{5, 7}, {6, 7}});
    // The tank from cell 5 is dropped on cell 6, and the merged tank stands on 6. The second of
    // running afterwards lets the merge finish and the panel's slide end.
    harness::Drag(game, ScreenOf(5), ScreenOf(6), 0.3f);
    game.RunFor(1.0);
  }

  harness::GameHarness game;
  TankController* board = nullptr;
  BrickController* bricks = nullptr;
  MergeLevelUpPanel* levelUp = nullptr;
  MergeMorePanel* more = nullptr;
};

TEST_F(MergePanels, ANewMergeLevelPaysItsRowOnceAndItsEliteFollowsTheClose) {
  Data().SetMergeLevel(7, false);
  // Starts from an empty list, so the size of 1 checked later counts only the elite of this merge.
  bricks->eliteList.clear();
  const engine::BigInteger chips = Data().GetChips();
  const float coins = Data().GetCoins();
  const int keys = Data().GetKey();

  MergeTwoSevens();  // level 8 pays {0#2800},{2#1},{1#1}; level 10 is the next to pay cash
  ASSERT_EQ(Data().GetMergeLevel(), 8);
  ASSERT_TRUE(levelUp->gameObject().activeSelf());
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(2800));
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);
  EXPECT_EQ(Data().GetKey(), keys + 1);
  EXPECT_EQ(Amount(*levelUp, "bg/layout/coins"), "$1.00");
  EXPECT_EQ(Amount(*levelUp, "bg/layout/keys"), "X1");
  const std::string preview = levelUp->transform().Find("bg/next/desc")->gameObject().GetComponent<engine::Text>()->text;
  EXPECT_NE(preview.find("10"), std::string::npos) << preview;
  EXPECT_EQ(Amount(*levelUp, "bg/next/layout/next_coin"), "$2.00");
  EXPECT_TRUE(levelUp->transform().Find("bg/ani/tank")->gameObject().activeSelf()) << "the slide has ended";
  EXPECT_TRUE(bricks->eliteList.empty()) << "the elite waits for the panel to close";

  // Shown again for the same level: nothing more is paid.
  UIPanelManager::Instance()->ShowUI("MergeLevelUpPanel", {});
  game.RunFor(0.2);
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(2800));

  EXPECT_EQ(harness::Flying("Chip_Ani") + harness::Flying("Coin_Ani") + harness::Flying("key_Ani"), 0) << "they fly when the panel closes";

  // The flying icons are counted straight after the tap, before the game runs on and they can
  // land.
  harness::Tap(game, Centre(*levelUp, "bg/btn"));
  EXPECT_GE(harness::Flying("Chip_Ani"), 5);
  EXPECT_GE(harness::Flying("Coin_Ani"), 5);
  EXPECT_EQ(harness::Flying("key_Ani"), 1);
  game.RunFor(0.5);
  EXPECT_FALSE(levelUp->gameObject().activeSelf());
  ASSERT_EQ(bricks->eliteList.size(), 1u) << "one elite, however often the panel was shown";
  EXPECT_EQ(bricks->eliteList.front().level, 8);

  // Once the elite's warning has gone, a second merge to the same level is an ordinary merge: no
  // panel, no pay.
  game.RunFor(3.0);
  // Lays out two fresh sevens, since the first pair is gone. The merge level is already 8 by now,
  // so another level 8 tank is nothing new.
  MergeTwoSevens();
  ASSERT_TRUE(TankAt(6));
  EXPECT_EQ(TankAt(6)->level, 8);
  EXPECT_FALSE(levelUp->gameObject().activeSelf());
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(2800));
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);
  EXPECT_EQ(Data().GetKey(), keys + 1);
}

// One case is a fighting tank and the other a resting one, because the swapped tank must keep the
// state of the tank it replaces.
TEST_F(MergePanels, TheStoreCountsMergesAndTheOfferSwapsTheTankOnlyAfterAWatchedVideo) {
  Data().SetMergeLevel(12, false);  // the store sells up to level 8
  GameController* gc = GameController::Instance();
  StoreManager& store = StoreManager::Instance();
  struct Case {
    int cell;
    TankState state;
  };
  for (const Case c : {Case{3, TankState::Fighting}, Case{9, TankState::Normal}}) {
    Layout({{c.cell, 3}});
    // An offer is due when merge_times reaches merge_more_times. With 2 and 0, the first call
    // counts to 1 and shows nothing; the second reaches 2, opens the panel, sets the count back to
    // 0 and picks a new target from 6 to 10. Both are set in each pass because the first pass
    // leaves that larger target behind.
    store.merge_more_times = 2;
    gc->merge_times = 0;
    store.ShowMergeMoreLevelPanel(3, c.cell);
    EXPECT_FALSE(more->gameObject().activeSelf()) << "the first of two merges";
    store.ShowMergeMoreLevelPanel(3, c.cell);
    game.RunFor(0.5);
    ASSERT_TRUE(more->gameObject().activeSelf()) << c.cell;
    EXPECT_EQ(gc->merge_times, 0);
    EXPECT_GE(store.merge_more_times, 6);
    EXPECT_LE(store.merge_more_times, 10);

    // A video closed early leaves the panel open, which is why the same button can be tapped again
    // below.
    VideoOverlay::SetMode(VideoMode::Skip);
    harness::Tap(game, Centre(*more, "bg/btn"));
    game.RunFor(1.0);
    ASSERT_TRUE(TankAt(c.cell));
    EXPECT_EQ(TankAt(c.cell)->level, 3) << "a closed video swaps nothing";
    EXPECT_TRUE(more->gameObject().activeSelf());

    // Read after the skipped video, so the increase of 1 belongs to the watched one.
    const int videos = Data().GetAdsLevelUpTimes();
    VideoOverlay::SetMode(VideoMode::Watch);
    harness::Tap(game, Centre(*more, "bg/btn"));
    ASSERT_TRUE(game.RunUntil([&] { return !more->gameObject().activeSelf(); }, 30.0));
    game.RunFor(0.5);
    ASSERT_TRUE(TankAt(c.cell));
    EXPECT_EQ(TankAt(c.cell)->level, 8) << c.cell;
    EXPECT_EQ(TankAt(c.cell)->GetTankState(), c.state) << c.cell;
    EXPECT_EQ(Data().GetAdsLevelUpTimes(), videos + 1);
  }
}

TEST_F(MergePanels, TheStoreAnnouncesWhichItemToRefresh) {
  // Declared before the subscription, so it outlives the handler that writes to it.
  std::vector<int> heard;
  LM::Subscription listen =
      LM::EventCenter::Get().Subscribe(GEventConst::gRefreshStoreItem, [&](int level) { heard.push_back(level); });
  // Raising the merge level announces -1, meaning the whole store; the item's own news below
  // carries its level, 2. Both must arrive, in that order.
  Data().SetMergeLevel(Data().GetMergeLevel() + 1, false);  // every item may change
  StoreModel& entry = *StoreManager::Instance().GetStore(2);
  // Clears the board so that cell 7 is free for the level 2 tank that RestAdsLevel puts there.
  Layout({});
  StoreManager::Instance().RestAdsLevel(7, entry);
  EXPECT_EQ(heard, (std::vector<int>{-1, 2}));
  EXPECT_TRUE(entry.ads);
  ASSERT_TRUE(TankAt(7));
  EXPECT_EQ(TankAt(7)->level, 2);
}

// With BB_PANEL_SHOTS set to a folder it writes a PNG of each panel for a person to look at (in
// BB_PANEL_LANG, English by default).
TEST_F(MergePanels, BothPanelsDraw) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  harness::PanelShots shots(screen);
  auto shot = [&](const char* name) { shots.Save(name); };
  Data().SetMergeLevel(7, false);
  game.RunFor(0.5);
  // Taken before the merge, so a changed pixel shows that the panel really was drawn.
  const auto before = screen.Pixel(360, 500);
  MergeTwoSevens();
  EXPECT_NE(screen.Pixel(360, 500), before);
  game.RunFor(0.6);  // the fireworks at their height
  shot("MergeLevelUpPanel");
  // The first panel is hidden and given time to leave, so it is not in the second picture.
  UIPanelManager::Instance()->HideUI("MergeLevelUpPanel");
  game.RunFor(0.5);
  Data().SetMergeLevel(12, false);
  Layout({{9, 3}});
  // Opened directly, without the store's counter; the arguments are the level, 3, and the cell, 9,
  // matching the tank just placed.
  UIPanelManager::Instance()->ShowUI("MergeMorePanel", PanelArgs::Of(3, 9));
  game.RunFor(0.6);
  shot("MergeMorePanel");
}

}  // namespace
