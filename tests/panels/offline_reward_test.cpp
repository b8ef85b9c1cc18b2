// The offline reward in the running game: a start after some time away offers the tanks' earnings
// once, taken plain or tripled with a video; a video that does not complete, and the focus regain
// that follows every video, leave the offer as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "locale/LanguageConfig.h"
#include "locale/LocalManager.h"
#include "panels/OfflineRewardPanel.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "sdk/VideoOverlay.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

class OfflineReward : public ::testing::Test {
 public:
  void TearDown() override { VideoOverlay::SetMode(std::nullopt); }

  // Boots a veteran who quit `away` seconds ago, with the turrets holding fire so only the panel pays.
  void StartAfter(int64_t away) {
    engine::SaveStore::SetLong("mLast_quit_time", TimeUtil::GetTimeStamp() - away);
    ASSERT_TRUE(game.Boot());
    game.HoldFire();
    game.RunFor(1.5);
  }
  OfflineRewardPanel* Panel() { return UIPanelManager::Instance()->GetPanel<OfflineRewardPanel>(); }
  bool Shown() { return Panel() && Panel()->gameObject().activeSelf(); }
  void TapChild(const char* path) {
    glm::vec3 c[4];
    Panel()->transform().Find(path)->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    harness::Tap(game, glm::vec2((c[0] + c[2]) * 0.5f));
    game.RunFor(0.5);
  }
  static engine::BigInteger Capped() { return TankConfig::Instance().GetTotalDamage() * 7200 * 2; }
  GameController& Controller() { return *GameController::Instance(); }

  harness::GameHarness game;
};

TEST_F(OfflineReward, AMinuteAwayOffersNothing) {
  StartAfter(59);
  EXPECT_FALSE(Controller().is_offline_reward);
  game.RunFor(2.0);
  EXPECT_FALSE(Shown());
}

// With BB_PANEL_SHOTS set to a folder it writes a PNG of the panel (in BB_PANEL_LANG, English by default).
TEST_F(OfflineReward, ThreeHoursAwayOffersTheCappedAmountAndPaysItOnce) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  StartAfter(3 * 3600);
  ASSERT_TRUE(Shown());
  const engine::BigInteger offered = Capped();
  ASSERT_GT(offered, 0);
  EXPECT_EQ(Panel()->reward, offered);
  EXPECT_EQ(Panel()->text->text, GameTools::StringFormatLong(offered));
  if (const char* dir = std::getenv("BB_PANEL_SHOTS")) {
    const std::string lang = std::getenv("BB_PANEL_LANG") ? std::getenv("BB_PANEL_LANG") : "US";
    if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
    game.RunFor(0.2);
    screen.display().SavePng((std::filesystem::path(dir) / ("OfflineRewardPanel_" + lang + ".png")).string());
  }

  const engine::BigInteger before = Data().GetSocre();
  TapChild("bg/free");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Data().GetSocre() - before, offered);
  EXPECT_FALSE(Controller().is_offline_reward);
  EXPECT_EQ(Controller().offline_reward, 0);
  // Taken: neither the prompt check nor a later focus regain offers it again.
  game->ReportFocus(false);
  game->ReportFocus(true);
  game.RunFor(3.0);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Data().GetSocre() - before, offered);
}

TEST_F(OfflineReward, AWatchedVideoPaysThreeTimesOnce) {
  VideoOverlay::SetMode(VideoMode::Watch);
  StartAfter(3 * 3600);
  ASSERT_TRUE(Shown());
  const engine::BigInteger before = Data().GetSocre();
  TapChild("bg/ad");
  ASSERT_TRUE(game.RunUntil([&] { return !Shown(); }, 40.0));
  game.RunFor(3.0);
  EXPECT_EQ(Data().GetSocre() - before, Capped() * 3);
  EXPECT_FALSE(Controller().is_offline_reward);
}

TEST_F(OfflineReward, AFailedVideoPaysNothingAndKeepsTheOfferThroughTheFocusRegain) {
  VideoOverlay::SetMode(VideoMode::Skip);
  StartAfter(3 * 3600);
  ASSERT_TRUE(Shown());
  const engine::BigInteger before = Data().GetSocre();
  TapChild("bg/ad");
  game.RunFor(2.0);
  // The skipped video took focus and gave it back: the offer and the panel stay.
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Data().GetSocre(), before);
  EXPECT_TRUE(Controller().is_offline_reward);
  EXPECT_EQ(Controller().offline_reward, Capped());

  // Closed without taking (as when the panel goes away unpaid): the check offers it again.
  HideSelf(*Panel());
  game.RunFor(2.0);
  ASSERT_TRUE(Shown());
  TapChild("bg/back");
  EXPECT_EQ(Data().GetSocre() - before, Capped());
}

}  // namespace
