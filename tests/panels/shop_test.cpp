// The tank shop in the running game, opened from the bottom bar and driven by taps: rows follow the
// store without being rebuilt, purchases charge once and only with a free cell, videos grant only
// what the store offers, and the list opens near the player's merge level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/BottomBtnController.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "panels/GetScorePanel.h"
#include "panels/ShopPanel.h"
#include "play/GameController.h"
#include "sdk/VideoOverlay.h"
#include "ui/Toast.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

using engine::BigInteger;

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
StoreModel& Store(int level) { return *StoreManager::Instance().GetStore(level); }

using harness::Centre;

class Shop : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    board = TankController::Instance();
    shop = UIPanelManager::Instance()->GetPanel<ShopPanel>();
    ASSERT_TRUE(board && shop);
    VideoOverlay::SetMode(VideoMode::Watch);
  }
  void TearDown() override { VideoOverlay::SetMode(std::nullopt); }

  void Layout(const std::map<int, int>& levels) { ASSERT_TRUE(game.PlaceTanks(levels)); }
  void FillGrid() {
    std::map<int, int> all;
    for (int i = 0; i < TankController::kCells; ++i) all[i] = 1 + i % 3;
    Layout(all);
  }
  void Open() {
    engine::Transform* button = BottomBtnController::Instance()->transform().Find("BtnShop");
    ASSERT_NE(button, nullptr);
    harness::Tap(game, Centre(*button));
    game.RunFor(1.0);
    ASSERT_TRUE(shop->gameObject().activeSelf());
    ASSERT_EQ(shop->Items().size(), 60u);
  }
  ShopItemController& Row(int level) { return *shop->Items()[static_cast<size_t>(level - 1)]; }
  // Brings the row into the middle of the list's view and taps one of its children.
  void TapRow(int level, const char* path) {
    shop->Scoroll->SetAnchoredPosition({0.0f, ShopPanel::kRowHeight * static_cast<float>(level - 3)});
    game.Step();
    harness::Tap(game, Centre(*Row(level).transform().Find(path)));
  }
  std::string ToastText() {
    return Toast::instance && Toast::instance->isShowing
               ? Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text
               : std::string();
  }
  std::string Local(const char* id) { return LocalManager::Instance().LocalText(id); }
  // Which of the row's three buttons show.
  std::string Buttons(ShopItemController& row) {
    return std::string(row.buy->gameObject().activeSelf() ? "buy " : "") +
           (row.ads->gameObject().activeSelf() ? "ads " : "") + (row.locked->gameObject().activeSelf() ? "locked" : "");
  }
  int Tanks() {
    int n = 0;
    for (const auto& t : board->GetTanks()) n += t ? 1 : 0;
    return n;
  }

  harness::GameHarness game;
  TankController* board = nullptr;
  ShopPanel* shop = nullptr;
};

TEST_F(Shop, RowsFollowPurchasesAndMergeLevelsWithoutRebuilding) {
  Data().SetMergeLevel(12, false);  // sells up to level 8, shows up to 12
  Store(8).ads = true;              // level 8 is for sale, not offered for a video
  Layout({});
  Data().SetScore(BigInteger::Parse("1000000000000"), false);
  Open();
  std::vector<const ShopItemController*> rows;
  for (const auto& r : shop->Items()) rows.push_back(r.get());
  const std::string price7 = Row(7).price->text;
  const std::string price8 = Row(8).price->text;
  EXPECT_EQ(Row(8).tank_level->text, "Lv. 8");
  EXPECT_EQ(Buttons(Row(8)), "buy ");
  EXPECT_EQ(Buttons(Row(12)), "locked");
  EXPECT_FALSE(Row(12).tank_lock->activeSelf()) << "a level reached but not for sale is shown, not locked";
  EXPECT_EQ(Row(12).atk->text, TankConfig::Instance().GetTankDataByLevel(12).damageUI);

  const BigInteger score = Data().GetSocre();
  const BigInteger cost = Store(8).GetPrice();
  TapRow(8, "desc/Button_Buy");
  game.RunFor(0.5);
  EXPECT_EQ(Data().GetSocre(), score - cost);
  EXPECT_EQ(Store(8).number, 2);
  EXPECT_EQ(Tanks(), 1);
  EXPECT_EQ(Row(8).price->text, GameTools::StringFormatShort(Store(8).GetPrice(), 2));
  EXPECT_NE(Row(8).price->text, price8);
  EXPECT_EQ(Row(7).price->text, price7);

  Data().SetMergeLevel(17, false);  // sells up to 13: the whole list is refreshed
  game.Step();
  EXPECT_EQ(Buttons(Row(12)), "buy ");
  EXPECT_EQ(Buttons(Row(17)), "locked");
  EXPECT_EQ(Row(17).rate->text, TankConfig::Instance().GetTankDataByLevel(17).shootSpeedUI);
  EXPECT_EQ(Row(18).rate->text, "?????");
  for (int level = 1; level <= 60; ++level) EXPECT_EQ(shop->Items()[level - 1].get(), rows[level - 1]) << level;
}

TEST_F(Shop, ALockedRowHidesItsFiguresAndOffersNothing) {
  Data().SetMergeLevel(12, false);
  Open();
  ShopItemController& row = Row(20);
  EXPECT_EQ(row.rate->text, "?????");
  EXPECT_EQ(row.atk->text, "?????");
  EXPECT_EQ(Buttons(row), "locked");
  EXPECT_TRUE(row.tank_lock->activeSelf());
  EXPECT_FALSE(row.locked->enabled()) << "the locked button only shows";
}

// Without enough points nothing is bought: a toast, or the free points offer when the player could
// use one (videos left, merge level 7 or more, quick-buy's tank out of reach too).
TEST_F(Shop, APurchaseWithoutEnoughPointsChangesNothing) {
  struct Case {
    int merge;
    bool offer;
  };
  for (const Case c : {Case{5, false}, Case{12, true}}) {
    SCOPED_TRACE(c.merge);
    Data().SetMergeLevel(c.merge, false);
    Layout({});
    Data().SetScore(BigInteger(50), false);
    const int level = Data().GetMaxBuyLevel();
    Store(level).ads = true;  // for sale, not offered for a video
    if (!shop->gameObject().activeSelf()) Open();
    StoreManager::Instance().RefreshStoreUI(-1);
    const int number = Store(level).number;
    ASSERT_EQ(Buttons(Row(level)), "buy ");
    TapRow(level, "desc/Button_Buy");
    game.RunFor(0.3);
    auto* points = UIPanelManager::Instance()->GetPanel<GetScorePanel>();
    EXPECT_EQ(points->gameObject().activeSelf(), c.offer);
    if (!c.offer) {
      EXPECT_EQ(ToastText(), Local(LanguageID::string_score_notenough));
    }
    EXPECT_EQ(Data().GetSocre(), BigInteger(50));
    EXPECT_EQ(Store(level).number, number);
    EXPECT_EQ(Tanks(), 0);
    if (points->gameObject().activeSelf()) {
      UIPanelManager::Instance()->HideUI<GetScorePanel>();
      game.RunFor(1.0);
    }
  }
}

// A full grid: the purchase and the completed video both end in the no-position toast, and neither
// charges, grants or uses up the offer.
TEST_F(Shop, AFullGridChargesAndGrantsNothing) {
  Data().SetMergeLevel(12, false);  // level 8 is offered for a video until taken once
  FillGrid();
  game.HoldFire();  // the points stay as they are
  Data().SetScore(BigInteger::Parse("1000000000000"), false);
  Open();
  const BigInteger score = Data().GetSocre();
  const std::string noPosition = Local(LanguageID::string_no_position);

  TapRow(7, "desc/Button_Buy");
  game.RunFor(0.3);
  EXPECT_EQ(ToastText(), noPosition);
  EXPECT_EQ(Data().GetSocre(), score);
  EXPECT_EQ(Store(7).number, 1);

  ASSERT_EQ(Buttons(Row(8)), "ads ");
  game.RunFor(1.5);  // the toast goes
  TapRow(8, "desc/Button_Ads");
  ASSERT_TRUE(game.RunUntil([&] { return ToastText() == noPosition; }, 30.0));
  EXPECT_FALSE(Store(8).ads);
  EXPECT_EQ(Buttons(Row(8)), "ads ");
  EXPECT_EQ(Data().GetSocre(), score);
  EXPECT_EQ(Tanks(), TankController::kCells);
}

// After a minute the shop challenge offers a level near the top for a video; taking it places the
// tank for free, ends the challenge and turns the row back into a purchase.
TEST_F(Shop, TheShopChallengeOffersARowForAVideo) {
  Data().SetMergeLevel(12, false);
  Store(8).ads = true;
  Layout({});
  GameController* gc = GameController::Instance();
  gc->ResetShopAdsChallenge();
  Open();
  ASSERT_TRUE(game.RunUntil([&] { return gc->is_shop_ads; }, 65.0));
  game.Step();
  int offered = 0;
  for (int level = 1; level <= 60; ++level) {
    if (Row(level).ads->gameObject().activeSelf()) {
      EXPECT_EQ(offered, 0) << "one row at a time";
      offered = level;
    }
  }
  ASSERT_GE(offered, 6);
  ASSERT_LT(offered, 8);
  Layout({});  // boxes have dropped meanwhile
  game.HoldFire();
  const BigInteger score = Data().GetSocre();
  TapRow(offered, "desc/Button_Ads");
  ASSERT_TRUE(game.RunUntil([&] { return Tanks() == 1; }, 30.0));
  game.Step();
  EXPECT_EQ(Data().GetSocre(), score);
  EXPECT_TRUE(Store(offered).ads);
  EXPECT_FALSE(gc->is_shop_ads);
  EXPECT_EQ(Buttons(Row(offered)), "buy ");
}

TEST_F(Shop, OpensNearTheMergeLevel) {
  for (const auto& [merge, y] : {std::pair{3, 0.0f}, {7, 0.0f}, {10, 558.0f}, {60, 9858.0f}}) {
    Data().SetMergeLevel(merge, false);
    if (shop->gameObject().activeSelf()) {
      UIPanelManager::Instance()->HideUI<ShopPanel>();
      game.RunFor(1.0);
    }
    Open();
    EXPECT_FLOAT_EQ(shop->Scoroll->transform().localPosition().y, y) << merge;
  }
}

// With BB_PANEL_SHOTS set to a folder it writes the shop for a person to look at.
TEST_F(Shop, ThePanelDraws) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  harness::PanelShots shots(screen);
  Data().SetMergeLevel(12, false);
  Data().SetScore(BigInteger::Parse("5000000"), false);
  game.RunFor(1.0);
  const auto before = screen.Pixel(360, 640);
  Open();
  game.RunFor(1.0);
  EXPECT_NE(screen.Pixel(360, 640), before);
  shots.Save("ShopPanel");
  shop->Scoroll->SetAnchoredPosition({0.0f, 0.0f});
  game.RunFor(0.2);
  shots.Save("ShopPanelTop");
}

}  // namespace
