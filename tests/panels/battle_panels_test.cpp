// The battle's pop-ups in the running game: what they pay, when they close, the level advance after
// the boss, the level-failed offer and the elite prizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/BrickController.h"
#include "board/BottomBtnController.h"
#include "data/PlayerManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/FlyIns.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "locale/LocalManager.h"
#include "panels/BalancePanel.h"
#include "panels/BossPanels.h"
#include "panels/ElitePanels.h"
#include "panels/MenuPanel.h"
#include "panels/PaypalPanel.h"
#include "panels/StageRewardPanel.h"
#include "play/BuffController.h"
#include "tables/LevelConfig.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
UIPanelManager& Ui() { return *UIPanelManager::Instance(); }

class BattlePanels : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    // Level 1 pays a fixture of every kind, with chips twice; level 2's boss pays $2.50.
    LevelOutputModel one;
    // Each pair is a kind and an amount. The tests below show 0 as chips, 1 as cash, 2 as keys,
    // and 11 and 12 as gems of that id. The repeated chips and the zero cash at the end are there
    // to test how entries of one kind combine.
    one.stages = {{0, 5000}, {1, 0.5f}, {2, 3}, {12, 2}, {0, 1000}, {1, 0}};
    one.boss = {{0, 20000}, {1, 1.25f}, {2, 1}, {11, 3}};
    LevelOutputModel two;
    // Level 2 is needed for its cash, which the success panel of level 1 shows as a preview.
    two.boss = {{0, 1}, {1, 2.5f}};
    LevelConfig::Instance().mLevelOutput[1] = one;
    LevelConfig::Instance().mLevelOutput[2] = two;
  }

  static std::string TextAt(engine::Component& panel, std::string_view path) {
    engine::Transform* t = panel.transform().Find(path);
    engine::Text* text = t ? t->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : "<none>";
  }
  // Reads the object's own active flag, so it does not tell whether a parent is hidden. A path
  // that is not found counts as not shown.
  static bool Shown(engine::Component& panel, std::string_view path) {
    engine::Transform* t = panel.transform().Find(path);
    return t && t->gameObject().activeSelf();
  }
  // The path must exist, as the result of Find is used unchecked. The mean of two opposite corners
  // gives the point to tap.
  static glm::vec2 Centre(engine::Component& panel, std::string_view path) {
    engine::Transform* t = panel.transform().Find(path);
    glm::vec3 corners[4];
    t->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return glm::vec2((corners[0] + corners[2]) * 0.5f);
  }
  harness::GameHarness game;
};

TEST_F(BattlePanels, StageRewardPaysEveryEntryShowsTheStageAndFliesKeysAndGemsWhenClosed) {
  auto* panel = Ui().GetPanel<StageRewardPanel>();
  ASSERT_NE(panel, nullptr);
  // The balances are noted first because the checks compare differences, not fixed totals.
  const engine::BigInteger chips = Data().GetChips();
  const float coins = Data().GetCoins();
  const int keys = Data().GetKey();
  const int gems = GameData::GetGemsCountByID(12);

  // No frame runs between this call and the checks, so the reward has to be paid inside ShowUI and
  // not when the panel closes.
  Ui().ShowUI<StageRewardPanel>(1, 2);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(6000));  // both chip entries are paid
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 0.5f);
  EXPECT_EQ(Data().GetKey(), keys + 3);
  EXPECT_EQ(GameData::GetGemsCountByID(12), gems + 2);

  EXPECT_EQ(TextAt(*panel, "bg/title"), LocalManager::Instance().LocalText(LanguageID::string_level_complete) + "1-2");
  // Both chip entries are paid, 5000 + 1000, but the row shows the later one, 1000.
  EXPECT_EQ(TextAt(*panel, "bg/layout/chips/amount"), GameTools::StringFormatShort(engine::BigInteger(1000), 0));
  // The later cash entry of 0 does not replace the 0.5 in this row.
  EXPECT_EQ(TextAt(*panel, "bg/layout/coins/amount"), "$0.50");
  EXPECT_EQ(TextAt(*panel, "bg/layout/keys/amount"), "X3");
  EXPECT_EQ(TextAt(*panel, "bg/layout/gems/amount"), "X2");
  // The amounts are already paid, yet the fly-ins wait until the panel closes.
  EXPECT_EQ(harness::Flying("key_Ani"), 0);

  // Just past the two seconds after which the panel closes itself. The three keys fly as a single
  // item, while two gems make two items.
  game.RunFor(2.2);
  EXPECT_EQ(harness::Flying("key_Ani"), 1);
  EXPECT_EQ(harness::Flying("Gems_Ani"), 2);
  // The panel object stays active a little longer while it closes, hence the extra wait.
  game.RunFor(0.4);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // A level past the reward table is paid, and shows its rows, as the table's last level.
  const engine::BigInteger before = Data().GetChips();
  Ui().ShowUI<StageRewardPanel>(999, 1);
  EXPECT_EQ(TextAt(*panel, "bg/title"), LocalManager::Instance().LocalText(LanguageID::string_level_complete) + "999-1");
  // Only an increase is checked, because the last level's amounts come from the game's own table
  // and not from the fixture.
  EXPECT_GT(Data().GetChips(), before);
  EXPECT_TRUE(Shown(*panel, "bg/layout/chips"));
}

TEST_F(BattlePanels, TapsCloseTheTimedPanelsOnlyAfterAFractionOfASecond) {
  struct Case {
    const char* name;
    std::function<void()> show;
    const char* button;
  } cases[] = {
      {"StageRewardPanel", [] { Ui().ShowUI<StageRewardPanel>(1, 1); }, "bg/btn_collect"},
      {"EliteComingPanel", [] { Ui().ShowUI<EliteComingPanel>(4, std::string("$1.5")); }, "bg/btn_ok"},
      {"EliteRewardPanel", [] { Ui().ShowUI<EliteRewardPanel>(5, 100.0f); }, "bg/btn_ok"},
  };
  for (const Case& c : cases) {
    // The button and the backdrop must obey the same delay, so each panel is opened once for each
    // of them.
    for (bool onButton : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (onButton ? " button" : " backdrop"));
      UIPanelBase* panel = Ui().GetPanel(c.name);
      ASSERT_NE(panel, nullptr);
      c.show();
      // Far from the dialog: the shade behind it.
      const glm::vec2 at = onButton ? Centre(*panel, c.button) : glm::vec2(60, 300);
      game.Step();
      harness::Tap(game, at);
      game.RunFor(0.05);
      EXPECT_TRUE(panel->gameObject().activeSelf()) << "a tap before 0.3 s is ignored";
      // This brings the panel to roughly half a second: past the 0.3 s guard and far from the
      // two-second timer. With the 0.5 s after the tap it is still only about one second old, so
      // the tap must have closed it.
      game.RunFor(0.4);
      harness::Tap(game, at);
      game.RunFor(0.5);
      EXPECT_FALSE(panel->gameObject().activeSelf());
    }
  }
}

TEST_F(BattlePanels, TimedPanelsCloseThemselvesAfterTwoSeconds) {
  int arrived = 0;
  // Counts how often the bound action runs: not while the panel is open, and once when it closes
  // by itself.
  Ui().GetPanel<EliteComingPanel>()->BindAction([&] { ++arrived; });
  const char* names[] = {"StageRewardPanel", "BossComingPanel", "EliteComingPanel", "EliteRewardPanel"};
  Ui().ShowUI<StageRewardPanel>(1, 1);
  Ui().ShowUI<BossComingPanel>(AnimationType::None);
  Ui().ShowUI<EliteComingPanel>(5, std::string("20K"));
  Ui().ShowUI<EliteRewardPanel>(4, 0.5f);
  // Kept just under two seconds to show that no panel closes early. The next 0.5 s crosses the
  // limit and leaves time for the closing.
  game.RunFor(1.9);
  for (const char* n : names) EXPECT_TRUE(Ui().GetPanel(n)->gameObject().activeSelf()) << n;
  EXPECT_EQ(arrived, 0);
  game.RunFor(0.5);
  for (const char* n : names) EXPECT_FALSE(Ui().GetPanel(n)->gameObject().activeSelf()) << n;
  EXPECT_EQ(arrived, 1);

  // Shown again while still open, the timers start over instead of leaving it stuck.
  Ui().ShowUI<StageRewardPanel>(1, 1);
  // 1.5 s after the first showing the panel is shown again. Another 1.5 s makes 3.0 s in all but
  // only 1.5 s since the second showing, so it must still be open; 1.0 s more takes it past two
  // seconds.
  game.RunFor(1.5);
  Ui().ShowUI<StageRewardPanel>(1, 2);
  game.RunFor(1.5);
  EXPECT_TRUE(Ui().GetPanel<StageRewardPanel>()->gameObject().activeSelf());
  game.RunFor(1.0);
  EXPECT_FALSE(Ui().GetPanel<StageRewardPanel>()->gameObject().activeSelf());
}

TEST_F(BattlePanels, BossSuccessPaysAtOnceAndAdvancesTheLevelOnceOnTheButton) {
  auto* panel = Ui().GetPanel<BossSuccessPanel>();
  ASSERT_NE(panel, nullptr);
  // Starts from a known level, so that the single step to 2 can be checked.
  Data().SetLevel(1, false);
  const engine::BigInteger chips = Data().GetChips();
  const float coins = Data().GetCoins();
  const int keys = Data().GetKey();
  const int gems = GameData::GetGemsCountByID(11);

  Ui().ShowUI<BossSuccessPanel>(1);
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(20000));
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 1.25f);
  EXPECT_EQ(Data().GetKey(), keys + 1);
  EXPECT_EQ(GameData::GetGemsCountByID(11), gems + 3);
  EXPECT_EQ(Data().GetLevel(), 1) << "the level advances only on the button";
  ASSERT_TRUE(Shown(*panel, "bg/reward"));
  // The 2.5 of level 2's boss with two decimals, not the 1.25 just paid for level 1.
  EXPECT_EQ(TextAt(*panel, "bg/reward"), "2.50");  // the next boss's cash

  game.RunFor(0.5);
  // Taken once, before the first tap, so both taps hit the same point even if the button moves as
  // the panel closes.
  const glm::vec2 button = Centre(*panel, "bg/btn_get");
  harness::Tap(game, button);
  // The panel is still on its way out here. Without protection against a second press the level
  // would become 3.
  harness::Tap(game, button);
  EXPECT_EQ(Data().GetLevel(), 2);
  auto* hud = Ui().GetPanel<MenuPanel>();
  // Looks only for the digit and leaves the words around it free.
  EXPECT_EQ(hud->levelLabel->text.find('2') != std::string::npos, true) << hud->levelLabel->text;
  EXPECT_EQ(harness::Flying("key_Ani"), 1);
  // One item per gem, three in all, while keys are a single item.
  EXPECT_EQ(harness::Flying("Gems_Ani"), 3);
  game.RunFor(0.5);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(Data().GetLevel(), 2);

  // The next boss's preview hides when it pays no cash.
  LevelConfig::Instance().mLevelOutput[3].boss = {{0, 5}};
  Ui().ShowUI<BossSuccessPanel>(2);
  EXPECT_FALSE(Shown(*panel, "bg/reward"));
}

TEST_F(BattlePanels, LevelFailedOffersTheFreeSpeedUpOnlyToAPlayerWhoNeverHadOne) {
  auto* panel = Ui().GetPanel<LevelFailedPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(BuffController::Instance(), nullptr);
  BuffController& buffs = *BuffController::Instance();
  Data().SetLevel(1, false);
  // The panel shows the tank of this merge level, so 7 must turn up in the sprite path checked
  // below.
  Data().mMergeLevel = 7;
  // Removing the key makes this a player who has never had a speed-up.
  engine::PlayerPrefs::DeleteKey("AddSpeed_Time");

  // With false the advice is shown even though the free speed-up is still unused; the offer needs
  // both true and a player without one.
  Ui().ShowUI<LevelFailedPanel>(false);
  EXPECT_TRUE(Shown(*panel, "bg/how_success"));
  EXPECT_FALSE(Shown(*panel, "bg/freeSpeed"));
  EXPECT_TRUE(Shown(*panel, "bg/reward"));
  EXPECT_EQ(TextAt(*panel, "bg/reward"), "1.25");  // what this level's boss pays
  EXPECT_EQ(panel->tank->sprite.path(), "Things/Tank/Sprites/7");
  game.RunFor(0.5);
  harness::Tap(game, Centre(*panel, "bg/how_success/continue"));
  game.RunFor(0.5);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  Ui().ShowUI<LevelFailedPanel>(true);
  EXPECT_FALSE(Shown(*panel, "bg/how_success"));
  ASSERT_TRUE(Shown(*panel, "bg/freeSpeed"));
  // Set above the first stage so that going back can be seen: accepting the offer returns the
  // battle from 5 to 4.
  BrickController::Instance()->stage = 5;
  game.RunFor(0.5);
  harness::Tap(game, Centre(*panel, "bg/freeSpeed/speedUp"));
  game.RunFor(0.5);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(BrickController::Instance()->stage, 4);
  // The use is recorded, and this record is what turns the last showing in this test into plain
  // advice.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AddSpeed_Time", 0), 1);
  EXPECT_TRUE(buffs.speedUp);
  EXPECT_EQ(buffs.speedMultiple, 2);
  // Bought, with the immediate tick; the half second since may have held one more.
  EXPECT_GE(buffs.spUpTime, 298);
  EXPECT_LE(buffs.spUpTime, 299);

  // Once the player has had a speed-up, even a first failure gets the advice.
  Ui().ShowUI<LevelFailedPanel>(true);
  EXPECT_TRUE(Shown(*panel, "bg/how_success"));
  EXPECT_FALSE(Shown(*panel, "bg/freeSpeed"));
}

TEST_F(BattlePanels, ElitePanelsShowTheirKindAndAmountAndTheRewardIsPaidAtOnceAndFliesWhenClosed) {
  auto* coming = Ui().GetPanel<EliteComingPanel>();
  auto* reward = Ui().GetPanel<EliteRewardPanel>();
  ASSERT_NE(coming, nullptr);
  ASSERT_NE(reward, nullptr);

  // Kind 4 is cash and kind 5 is chips. The amount arrives as finished text and is shown
  // unchanged.
  Ui().ShowUI<EliteComingPanel>(4, std::string("$1.5"));
  EXPECT_TRUE(Shown(*coming, "bg/coins"));
  EXPECT_FALSE(Shown(*coming, "bg/chips"));
  EXPECT_EQ(TextAt(*coming, "bg/coins/amount"), "$1.5");
  // Shown again without closing first, so the row of the earlier kind has to be hidden, not just
  // the new one shown.
  Ui().ShowUI<EliteComingPanel>(5, std::string("30K"));
  EXPECT_FALSE(Shown(*coming, "bg/coins"));
  EXPECT_EQ(TextAt(*coming, "bg/chips/amount"), "30K");

  const float coins = Data().GetCoins();
  // This panel takes a number and formats it itself: 0.75 gives "0.75", and 30000 further down
  // gives "30000", not a shortened form.
  Ui().ShowUI<EliteRewardPanel>(4, 0.75f);
  EXPECT_TRUE(Shown(*reward, "bg/coins"));
  EXPECT_FALSE(Shown(*reward, "bg/chips"));
  EXPECT_EQ(TextAt(*reward, "bg/coins/amount"), "0.75");
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 0.75f) << "paid at once: a quit now loses nothing";
  game.RunFor(0.5);
  EXPECT_EQ(harness::Flying("Coin_Ani"), 0) << "nothing flies over the open panel";
  // Together with the 0.5 s before, this passes the two-second limit, so the panel has closed and
  // the coins are in the air.
  game.RunFor(2.0);
  EXPECT_FALSE(reward->gameObject().activeSelf());
  EXPECT_GE(harness::Flying("Coin_Ani"), 5);
  // The flight is only for show: the balance must not rise a second time.
  EXPECT_FLOAT_EQ(Data().GetCoins(), coins + 0.75f);

  const engine::BigInteger chips = Data().GetChips();
  Ui().ShowUI<EliteRewardPanel>(5, 30000.0f);
  EXPECT_TRUE(Shown(*reward, "bg/chips"));
  EXPECT_EQ(TextAt(*reward, "bg/chips/amount"), "30000");
  // Long enough for the panel to close and the chips to land, so a second payment on landing would
  // show up in the exact total.
  game.RunFor(3.0);
  EXPECT_EQ(Data().GetChips(), chips + engine::BigInteger(30000));
}

// Each panel draws over the game. With BB_PANEL_SHOTS set to a folder, it also writes a PNG of each
// (in English and, with BB_PANEL_LANG, in that language) for a person to look at.
TEST_F(BattlePanels, EachPanelDrawsOverTheGame) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  if (const char* lang = std::getenv("BB_PANEL_LANG")) {
    // A name that is not recognised leaves the current language in place.
    if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
  }
  struct Case {
    // Also the file name of the picture. It need not be a panel's name: the free offer and the
    // shop bubble have labels of their own.
    const char* name;
    std::function<void()> show;
    // The shop bubble does not cover this default point, so its case gives another one.
    glm::ivec2 probe = {360, 700};  // a point the panel covers
  } cases[] = {
      {"StageRewardPanel", [] { Ui().ShowUI<StageRewardPanel>(1, 3); }},
      {"BossComingPanel", [] { Ui().ShowUI<BossComingPanel>(AnimationType::None); }},
      {"BossSuccessPanel", [] { Ui().ShowUI<BossSuccessPanel>(1); }},
      {"LevelFailedPanel", [] { Ui().ShowUI<LevelFailedPanel>(false); }},
      {"LevelFailedPanelFree", [] {
         // The offer appears only without a recorded speed-up, so the key is removed right before
         // showing it.
         engine::PlayerPrefs::DeleteKey("AddSpeed_Time");
         Ui().ShowUI<LevelFailedPanel>(true);
       }},
      {"EliteComingPanel", [] { Ui().ShowUI<EliteComingPanel>(4, std::string("$1.5")); }},
      {"EliteRewardPanel", [] { Ui().ShowUI<EliteRewardPanel>(5, 30000.0f); }},
      {"PaypalPanel", [] { Ui().ShowUI<PaypalPanel>(); }},
      {"ShopBubble", [this] {
         // If no bar is found nothing is shown, and the pixel check reports it instead of a crash
         // on an empty list.
         std::vector<BottomBtnController*> bar;
         (*game).FindObjectsOfType(bar);
         if (!bar.empty()) bar.front()->NoScoreBuyTank();
       },
       {560, 250}},
  };
  game.Step(2);
  for (const Case& c : cases) {
    // Read anew for each case, since the game behind the panels goes on running and may look
    // different by then.
    const auto before = screen.Pixel(c.probe.x, c.probe.y);
    c.show();
    game.RunFor(0.5);
    EXPECT_NE(screen.Pixel(c.probe.x, c.probe.y), before) << c.name;
    if (dir) {
      // Without a language set the name ends in US, as in "PaypalPanel_US.png".
      const std::string lang = std::getenv("BB_PANEL_LANG") ? std::getenv("BB_PANEL_LANG") : "US";
      screen.display().SavePng((std::filesystem::path(dir) / (std::string(c.name) + "_" + lang + ".png")).string());
    }
    // All panels are hidden after each case, so the loop need not know which one a case opened.
    for (const char* n : {"StageRewardPanel", "BossComingPanel", "BossSuccessPanel", "LevelFailedPanel",
                          "EliteComingPanel", "EliteRewardPanel", "PaypalPanel"}) {
      Ui().HideUI(n);
    }
    // Gives the closing panel time to go, or the next "before" pixel could still belong to it.
    game.RunFor(0.5);
  }
}

}  // namespace
