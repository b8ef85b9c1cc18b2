// The HUD in the running game: stage marks and the level bar, the level reward banner, the merge
// reward hint, the gold rush button, the safe box, the aim marker and its buttons under a finger.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "locale/LocalManager.h"
#include "panels/MenuPanel.h"
#include "panels/PaypalPanel.h"
#include "play/Managers.h"
#include "sdk/SettingsFile.h"
#include "tables/LevelConfig.h"
#include "ui/Toast.h"
#include "ui/UIPanelManager.h"

namespace {

// Each Hud test boots its own game through the fixture, changes the player's data or dispatches an
// event, and then reads the widgets of the live MenuPanel. Data() returns a reference into the
// PlayerManager singleton, so a change made here is what the running game sees. Level and merge
// level changes are followed by an event that makes the HUD look again, while some other changes
// are expected to reach it unaided. HudNotch stands outside the fixture because its setting has to
// be in place before the game boots.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }
// For events that carry no value; the gold rush time event carries an int, so the tests dispatch
// that one directly.
void Send(int id) { LM::EventCenter::Get().Dispatch(id); }

class Hud : public ::testing::Test {
 public:
  // A fatal failure here keeps the test body from running, so the tests use hud unchecked and
  // index stageImg from 0 to 4.
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->stageImg.size(), 5u);
  }

  // Corners 0 and 2 are diagonally opposite, so their midpoint is the middle of the widget
  // wherever its pivot lies. The result is used as a tap position.
  glm::vec2 Centre(engine::Component& c) {
    glm::vec3 corners[4];
    c.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return glm::vec2((corners[0] + corners[2]) * 0.5f);
  }

  harness::GameHarness game;
  MenuPanel* hud = nullptr;
};

// The bar shows the stages left behind, (stage - 1) / 4, whatever the state: stage 3 gives 0.5,
// and stage 4 stays at 0.75 even on success. The cases step back from a failed stage 3 to a
// waiting stage 2, so a cross left over from the earlier call would be caught.
TEST_F(Hud, StageMarksAndTheLevelBarFollowTheStage) {
  struct Case {
    int stage;
    StageState state;
    const char* marks[5];  // s success, f fighting, x failed, n normal, B boss, b boss fighting
    float fill;
  } cases[] = {
      {1, StageState::Fighting, {"f", "n", "n", "n", "B"}, 0.0f},
      {3, StageState::Failed, {"s", "s", "x", "n", "B"}, 0.5f},
      {2, StageState::Wait, {"s", "n", "n", "n", "B"}, 0.25f},
      {4, StageState::Success, {"s", "s", "s", "s", "B"}, 0.75f},
      {5, StageState::Fighting, {"s", "s", "s", "s", "b"}, 1.0f},
      {5, StageState::Success, {"s", "s", "s", "s", "B"}, 1.0f},
  };
  // Maps a letter of the table to the panel's own sprite; 'b' has no case and falls to the
  // default.
  auto sprite = [&](char m) -> const engine::Sprite& {
    switch (m) {
      case 's': return hud->stageSuccess;
      case 'f': return hud->stageFighting;
      case 'x': return hud->stageFaild;
      case 'n': return hud->stageNormal;
      case 'B': return hud->bossNormal;
      default: return hud->bossFighting;
    }
  };
  for (const Case& c : cases) {
    hud->SetStageState(c.stage, c.state);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_TRUE(hud->stageImg[i]->sprite == sprite(c.marks[i][0])) << "stage " << c.stage << " mark " << i + 1;
    }
    EXPECT_FLOAT_EQ(hud->levelBar->fillAmount, c.fill);
  }
  // Two empty sprites could compare equal and let the loop above pass without proving anything.
  ASSERT_TRUE(hud->stageSuccess && hud->bossFighting);  // the scene set every sprite
  engine::LogCapture log;
  hud->SetStageState(9, StageState::Fighting);  // read as the boss stage
  EXPECT_TRUE(log.Contains("stage 9 is not one of 1–5"));
  EXPECT_TRUE(hud->stageImg[4]->sprite == hud->bossFighting);
  EXPECT_FLOAT_EQ(hud->levelBar->fillAmount, 1.0f);
  hud->SetLevelLabel(12);
  EXPECT_EQ(hud->levelLabel->text, "Lv. 12");
  // No second SetLevelLabel call follows: the label has to keep its number, 12, and rebuild its
  // text when the language changes.
  LocalManager::Instance().ReplaceLanguage(Language::CN);  // the label follows the language
  EXPECT_EQ(hud->levelLabel->text, "12级");
}

TEST_F(Hud, TheLevelRewardBannerShowsTheLastCashEntryAndNeverAboveLevelSixty) {
  // Each entry is a kind and an amount, and kind 1 is the cash. The banner takes the last cash
  // entry, 2.5, and the toast below takes the first, 1.5, so the two values differ on purpose and
  // show which entry each one reads.
  LevelConfig::Instance().mLevelOutput[7].boss = {{0, 5000}, {1, 1.5f}, {2, 1}, {1, 2.5f}};
  Data().SetLevel(7, false);
  Send(GEventConst::gUpdateLevelReward);
  ASSERT_TRUE(hud->levelRewardPanel->activeSelf());
  EXPECT_EQ(hud->levelRewardTitle->text, "LEVEL 7");
  EXPECT_EQ(hud->levelRewardAmount->text, "$2.5");
  hud->OnClickLevelReward();
  EXPECT_EQ(Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text,
            "Pass level 7 to receive $1.5!");
  // The title is expected in the new language without another reward event.
  LocalManager::Instance().ReplaceLanguage(Language::PT);
  EXPECT_EQ(hud->levelRewardTitle->text, "NÍVEL 7");
  game.RunFor(3.0);  // the first toast has gone
  hud->OnClickLevelReward();
  EXPECT_EQ(Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text,
            "Passa o nível 7 para receberes $1.5!");
  LocalManager::Instance().ReplaceLanguage(Language::US);

  // 61 is the first level past the limit. The log is captured only after the level is set, so the
  // empty log speaks for the event alone: the banner hides without a complaint.
  Data().SetLevel(61, false);
  engine::LogCapture log;
  Send(GEventConst::gUpdateLevelReward);
  EXPECT_FALSE(hud->levelRewardPanel->activeSelf());
  EXPECT_EQ(log.lines().size(), 0u);
}

// 24 is the last level that keeps the hint and 25 the first that removes it. Going back to 3 shows
// that the button is not worked out afresh from the level at each event: once hidden, it stays
// hidden.
TEST_F(Hud, TheMergeRewardHintGoesForGoodAtMergeLevelTwentyFive) {
  ASSERT_TRUE(hud->btnReward->gameObject().activeSelf());
  Data().SetMergeLevel(24, false);
  Send(GEventConst::gMergeLevelUp);
  EXPECT_TRUE(hud->btnReward->gameObject().activeSelf());
  Data().SetMergeLevel(25, false);
  Send(GEventConst::gMergeLevelUp);
  EXPECT_FALSE(hud->btnReward->gameObject().activeSelf());
  Data().SetMergeLevel(3, false);
  Send(GEventConst::gMergeLevelUp);
  EXPECT_FALSE(hud->btnReward->gameObject().activeSelf());
}

// The event's value is the seconds left: 0 makes the button ready, and 95 makes it wait with 1 *
// 60 + 35 shown as 01:35.
TEST_F(Hud, TheGoldRushButtonIsReadyWaitingOrSpent) {
  auto* animator = hud->btnGoldRush->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateGoldRushTime, 0);
  EXPECT_TRUE(hud->goldRush);
  EXPECT_FALSE(hud->goldRushDisable->activeSelf());
  EXPECT_FALSE(hud->goldRushTime->gameObject().activeSelf());
  EXPECT_TRUE(animator->enabled());
  game.RunFor(0.2);  // mid-wobble

  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateGoldRushTime, 95);
  EXPECT_FALSE(hud->goldRush);
  EXPECT_TRUE(hud->goldRushDisable->activeSelf());
  EXPECT_TRUE(hud->goldRushTime->gameObject().activeSelf());
  EXPECT_EQ(hud->goldRushTime->text, " 01:35");
  EXPECT_FALSE(animator->enabled());
  // A w of 1 is the identity rotation. The short run above left the button partway through its
  // wobble, so this shows that stopping the animator also sets the button upright.
  EXPECT_FLOAT_EQ(hud->btnGoldRush->transform().localRotation().w, 1.0f);

  // With three runs used, the time no longer matters: 0 would otherwise mean ready and 40 would
  // show a countdown, yet both leave the button disabled with no timer.
  Data().SetGoldRushTimes(3);
  for (int time : {0, 40}) {
    LM::EventCenter::Get().Dispatch(GEventConst::gUpdateGoldRushTime, time);
    EXPECT_FALSE(hud->goldRush) << time;
    EXPECT_TRUE(hud->goldRushDisable->activeSelf()) << time;
    EXPECT_FALSE(hud->goldRushTime->gameObject().activeSelf()) << time;
  }
}

// No event is sent here; changing the key count must be enough to switch the animator both ways.
TEST_F(Hud, TheSafeBoxAnimatesOnlyWhileThePlayerHoldsKeys) {
  auto* animator = hud->btnSafeBox->gameObject().GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->enabled());
  Data().SetKey(2, false);
  EXPECT_TRUE(animator->enabled());
  Data().SetKey(0, false);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(Hud, TheCheckInDotShowsUntilTodayIsChecked) {
  EXPECT_TRUE(hud->checkinRedPoint->activeSelf());
  PlayerManager::Instance().mPlayerInfo.SetIsChecked(true);
  hud->UpdateCheckIn();
  EXPECT_FALSE(hud->checkinRedPoint->activeSelf());
}

// Moves the clock on by 86400 seconds, one day, and lets the game run instead of calling
// UpdateCheckIn, so the HUD has to notice the new day itself. The offset is shared by the whole
// process, so it goes back to 0 before the check, and no frame runs in between that could hide the
// dot again.
TEST_F(Hud, TheCheckInDotComesBackWithANewDay) {
  PlayerManager::Instance().mPlayerInfo.SetIsChecked(true);
  hud->UpdateCheckIn();
  ASSERT_FALSE(hud->checkinRedPoint->activeSelf());
  TimeUtil::SetClockOffset(86400);
  game.RunFor(1.5);
  TimeUtil::SetClockOffset(0);
  EXPECT_TRUE(hud->checkinRedPoint->activeSelf());
}

// The marker's position is compared directly with the camera's screen point, to within half a
// pixel.
TEST_F(Hud, TheAimMarkerSitsOverTheAimedPointOnScreen) {
  const glm::vec3 world(3.0f, 1.5f, -40.0f);
  hud->MoveAimPoint2Pos(world);
  ASSERT_TRUE(hud->aimPoint->gameObject().activeSelf());
  const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  EXPECT_NEAR(hud->aimPoint->position().x, screen.x, 0.5f);
  EXPECT_NEAR(hud->aimPoint->position().y, screen.y, 0.5f);
  hud->HideAimPoint();
  EXPECT_FALSE(hud->aimPoint->gameObject().activeSelf());
}

TEST_F(Hud, ButtonsOpenTheirPanelsAndThoseNotInTheGameOpenNothing) {
  engine::LogCapture log;
  // The gems and safe box buttons open their panels (tests/panels/safe_box_test.cpp), the settings and
  // help buttons theirs (tests/panels/settings_test.cpp).
  // The check-in opens its panel (tests/panels/checkin_test.cpp); it is closed again to reach the rest.
  harness::Tap(game, Centre(*hud->btnCheckin));
  ASSERT_TRUE(UIPanelManager::Instance()->GetPanel("CheckInPanel")->gameObject().activeSelf());
  HidePanel("CheckInPanel");
  // Gives the closing panel time to leave before the next button is tapped.
  game.RunFor(0.6);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  harness::Tap(game, Centre(*hud->btnReward));
  ASSERT_TRUE(Toast::instance->isShowing);
  EXPECT_EQ(Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text,
            LocalManager::Instance().LocalText(LanguageID::string_level_reward_tips));
  PaypalPanel* cards = UIPanelManager::Instance()->GetPanel<PaypalPanel>();
  // Proves the panel was closed beforehand, so that its opening can only come from the tap.
  ASSERT_FALSE(cards->gameObject().activeSelf());
  harness::Tap(game, Centre(*hud->btnPaypalCard));
  EXPECT_TRUE(cards->gameObject().activeSelf());
}

}  // namespace

namespace {

// Boots the game twice, without and then with a notch, and compares the heights. The process id in
// the folder name keeps test processes running at the same time out of each other's settings.
TEST(HudNotch, OnAScreenWithANotchTheButtonsAndTheCurrencyBarMoveDown) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bb-notch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  float plain[2] = {}, notched[2] = {};
  for (bool notch : {false, true}) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Reload reads it.
    std::ofstream(dir / "settings.json") << (notch ? R"({"hasNotch": true})" : R"({"hasNotch": false})");
    SettingsFile::Reload(dir.string());
    // Declared inside the loop so that the first game is torn down before the second one boots
    // with the other setting.
    harness::GameHarness game;
    ASSERT_TRUE(game.Boot());
    MenuPanel* hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    float* y = notch ? notched : plain;
    y[0] = hud->HUD->localPosition().y;
    y[1] = hud->Balance->localPosition().y;
  }
  SettingsFile::Reload("");
  std::filesystem::remove_all(dir);
  // Smaller y is lower on the screen, so the drop is subtracted.
  EXPECT_FLOAT_EQ(notched[0], plain[0] - MenuPanel::kNotchDrop);
  EXPECT_FLOAT_EQ(notched[1], plain[1] - MenuPanel::kNotchDrop);
}

}  // namespace
