// The safe box and the gems list through the running game: opened from the HUD, driven by taps,
// paid once, and held to each gem colour's cap and each cash card's limit.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerManager.h"
#include "engine/core/Time.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "locale/LocalManager.h"
#include "panels/GemsConfig.h"
#include "panels/GemsPanel.h"
#include "panels/MenuPanel.h"
#include "panels/SafeBoxPanel.h"
#include "runtime/GameObjectCenter.h"
#include "ui/Toast.h"
#include "ui/UIPanelManager.h"
#include "util/QString.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

class SafeBox : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    box = UIPanelManager::Instance()->GetPanel<SafeBoxPanel>();
    gems = UIPanelManager::Instance()->GetPanel<GemsPanel>();
    reward = UIPanelManager::Instance()->GetPanel<GemsRewardPanel>();
    ASSERT_TRUE(hud && box && gems && reward);
  }

  glm::vec2 Centre(engine::GameObject& o) {
    glm::vec3 c[4];
    o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  void TapPath(engine::Component& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    harness::Tap(game, Centre(t->gameObject()));
  }
  std::string ToastText() {
    return Toast::instance && Toast::instance->isShowing
               ? Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text
               : std::string();
  }
  bool ResultShown() { return box->rewardView->activeSelf(); }
  void OpenAndWait() {
    TapPath(*box, "Panel/BtnOpen");
    ASSERT_TRUE(game.RunUntil([&] { return ResultShown(); }, 6.0));
  }

  harness::GameHarness game;
  MenuPanel* hud = nullptr;
  SafeBoxPanel* box = nullptr;
  GemsPanel* gems = nullptr;
  GemsRewardPanel* reward = nullptr;
};

// Each opening spends exactly one key and pays as the result shows, before "Collect" is pressed;
// the result's button opens the next box while keys last; without a key nothing is spent.
TEST_F(SafeBox, EachOpeningSpendsOneKeyAndNeverGoesBelowZero) {
  Data().SetKey(2, false);
  harness::Tap(game, Centre(hud->btnSafeBox->gameObject()));
  game.RunFor(1.5);
  ASSERT_TRUE(box->gameObject().activeSelf());
  const auto chipsBefore = Data().GetChips();
  OpenAndWait();
  EXPECT_EQ(Data().GetKey(), 1);
  EXPECT_EQ(Data().GetBoxTims(), 1);
  EXPECT_EQ(Data().GetPaypalCardByIndex(3), 10);  // the first box: 10 pieces of the $10 card
  EXPECT_GE(Data().GetChips() - chipsBefore, engine::BigInteger(box->chipCount));  // scaled by the chip bonus
  EXPECT_TRUE(box->btnGetImage->activeSelf());  // another key is waiting

  game.RunFor(1.5);
  TapPath(*box, "RewardPanel/BtnGet");
  ASSERT_TRUE(game.RunUntil([&] { return box->box3d->activeSelf(); }, 1.0));
  ASSERT_TRUE(game.RunUntil([&] { return ResultShown(); }, 6.0));
  EXPECT_EQ(Data().GetKey(), 0);
  EXPECT_EQ(Data().GetPaypalCardByIndex(2), 10);
  EXPECT_FALSE(box->btnGetImage->activeSelf());
  game.RunFor(1.5);
  TapPath(*box, "RewardPanel/BtnGet");
  game.RunFor(1.0);
  EXPECT_FALSE(box->gameObject().activeSelf());

  harness::Tap(game, Centre(hud->btnSafeBox->gameObject()));
  game.RunFor(1.5);
  TapPath(*box, "Panel/BtnOpen");
  EXPECT_EQ(ToastText(), LocalManager::Instance().LocalText(LanguageID::string_outof_keys));
  game.RunFor(4.0);
  EXPECT_FALSE(ResultShown());
  Data().UseKey(false);
  EXPECT_EQ(Data().GetKey(), 0);
  EXPECT_EQ(Data().GetBoxTims(), 2);
}

// Many seeded draws: a colour set five gems short of its cap gets exactly those five and then no
// more, no colour ever passes its cap, and every card stops at its limit, short of 100 pieces. Every
// cap leaves room for the colour's first exchange.
TEST_F(SafeBox, ManyOpeningsKeepEveryCapAndNoCardCompletes) {
  const auto cap = [](int id) { return GemsConfig::GetRoomById(id) + GemsConfig::GetConfigGemsCountById(id); };
  for (int id = 10; id <= 19; ++id) EXPECT_GE(cap(id), GemsConfig::GetTotalByID(id)) << "the first exchange of " << id;
  constexpr int kNearly = 12;  // a colour of 15 gems a drop
  const int full = cap(kNearly);
  engine::SaveStore::SetInt("User_Total_Gems_" + std::to_string(kNearly), full - GemsConfig::GetConfigGemsCountById(kNearly) - 5);
  for (int i = 0; i < 600; ++i) {
    Data().AddKey(1, false);
    box->RandomReward();
    ASSERT_EQ(Data().GetKey(), 0);
    if (i == 9) {
      ASSERT_TRUE(box->payPalCard.has_value());
      EXPECT_EQ(box->payPalCard->index, 2) << "the tenth box";
      EXPECT_EQ(box->payPalCard->amount, 2);
    }
    if (i >= 10 && box->payPalCard) {
      EXPECT_TRUE(box->payPalCard->amount == 1 || box->payPalCard->amount == 2);
    }
  }
  for (int id = 10; id <= 19; ++id) {
    EXPECT_LE(GameData::GetGemsTotalByID(id) + GemsConfig::GetConfigGemsCountById(id),
              std::max(GemsConfig::cGemsMaxCount[id - 10], GemsConfig::kFirstExchange)) << id;
  }
  EXPECT_EQ(GameData::GetGemsTotalByID(kNearly) + GemsConfig::GetConfigGemsCountById(kNearly), full);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Data().GetPaypalCardByIndex(k), GemsConfig::cardLimit[k - 1]) << k;
  EXPECT_FALSE(GemsConfig::GetOnePayPalCard().has_value());
}

// The exchange from the HUD's gems button: the merge level is asked first, then the gems; an
// exchange pays once, leaves the surplus, and doubles the gems and raises the level the next needs.
TEST_F(SafeBox, AGemExchangeDoublesTheNextCountAndRaisesItsLevel) {
  const LocalManager& local = LocalManager::Instance();
  Data().SetMergeLevel(8, false);
  Data().AddGesmByID(10, 250, false);
  EXPECT_FALSE(hud->gemsRedPoint->activeSelf());  // level 8 is below the first exchange's 10
  harness::Tap(game, Centre(hud->btnGems->gameObject()));
  game.RunFor(1.0);
  ASSERT_TRUE(gems->gameObject().activeSelf());
  TapPath(*gems, "bg/list/viewport/content/0");
  EXPECT_EQ(ToastText(), QString::Format(local.LocalText(LanguageID::string_gems_level_required), 8, 10));

  Data().SetMergeLevel(10, false);
  Data().AddGesmByID(11, 0, false);  // any gem change refreshes the dot
  EXPECT_TRUE(hud->gemsRedPoint->activeSelf());
  gems->Refresh();
  const float coins = Data().GetCoins();
  game.RunFor(1.5);
  TapPath(*gems, "bg/list/viewport/content/0");
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);
  EXPECT_EQ(GameData::GetGemsCountByID(10), 50);
  EXPECT_EQ(GemsConfig::GetTotalByID(10), 400);
  EXPECT_EQ(GemsConfig::GetLimitByID(10), 20);
  EXPECT_EQ(gems->items[0].process->text, "50/400");
  ASSERT_TRUE(reward->gameObject().activeSelf());
  EXPECT_EQ(reward->amount->text, "$1");

  // The announcement goes by itself, in real time, even with the game stopped; it pays nothing.
  engine::Time::SetTimeScale(0.0f);
  ASSERT_TRUE(game.RunUntil([&] { return !reward->gameObject().activeSelf(); }, 2.5));
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);

  Data().AddGesmByID(10, 350, false);  // 400 held at level 10: the level is still short
  game.RunFor(1.5);
  TapPath(*gems, "bg/list/viewport/content/0");
  EXPECT_EQ(ToastText(), QString::Format(local.LocalText(LanguageID::string_gems_level_required), 10, 20));
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);
  Data().SetMergeLevel(20, false);
  Data().AddGesmByID(10, -1, false);  // 399 held: one gem short
  game.RunFor(1.5);
  TapPath(*gems, "bg/list/viewport/content/0");
  EXPECT_EQ(ToastText(), local.LocalText(LanguageID::string_outof_gems));
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.0f);
}

// The panels over the game. With BB_PANEL_SHOTS set to a folder it writes a PNG of each for a person
// to look at (in BB_PANEL_LANG, English by default).
TEST_F(SafeBox, ThePanelsDraw) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  harness::PanelShots shots(screen);
  auto shot = [&](const char* name) { shots.Save(name); };
  game.RunFor(1.0);
  const auto before = screen.Pixel(360, 640);
  Data().SetKey(3, false);
  harness::Tap(game, Centre(hud->btnSafeBox->gameObject()));
  game.RunFor(2.0);
  EXPECT_NE(screen.Pixel(360, 640), before);
  shot("SafeBoxPanel");
  TapPath(*box, "Panel/BtnOpen");
  game.RunFor(1.2);
  shot("SafeBoxOpening");
  ASSERT_TRUE(game.RunUntil([&] { return ResultShown(); }, 6.0));
  game.RunFor(1.5);
  shot("SafeBoxResult");
  TapPath(*box, "RewardPanel/BtnClose");
  game.RunFor(1.0);
  Data().SetMergeLevel(12, false);
  Data().AddGesmByID(10, 230, false);
  Data().AddGesmByID(14, 90, false);
  harness::Tap(game, Centre(hud->btnGems->gameObject()));
  game.RunFor(1.5);
  shot("GemsPanel");
  TapPath(*gems, "bg/list/viewport/content/0");
  game.RunFor(0.6);
  shot("GemsRewardPanel");
}

}  // namespace
