// A minimised window is a phone app sent home: the game saves, stands still and is silent until the
// window comes back, which resumes it and reckons the time away as the offline reward. The window's
// events go through the same reports the window runner makes.
#include <SDL_video.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/core/WindowReports.h"
#include "engine/store/SaveStore.h"
#include "harness/GameHarness.h"
#include "panels/OfflineRewardPanel.h"
#include "play/GameController.h"
#include "sdk/VideoOverlay.h"
#include "ui/UIPanelManager.h"

namespace {

using Events = std::vector<uint8_t>;

struct Case {
  const char* name;
  Events leave;     // what the desktop sends as the window is minimised
  Events comeBack;  // ... and as it is restored
};

// Desktops differ in whether the focus goes before or after the minimise and whether it comes back
// with a restore or a maximise event.
const Case kCases[] = {
    {"minimise alone", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}},
    {"focus then minimise", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
     {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
    {"minimise then focus", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
     {SDL_WINDOWEVENT_FOCUS_GAINED}},
    {"back maximised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
     {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}},
};

void Send(engine::WindowReports& reports, const Events& events) {
  for (uint8_t e : events) reports.OnWindowEvent(e);
}

bool OfflineOffered() {
  auto* panel = UIPanelManager::Instance()->GetPanel<OfflineRewardPanel>();
  return panel && panel->gameObject().activeSelf();
}

}  // namespace

TEST(Minimise, TheGameSavesStandsStillAndComesBackToItsTimeAway) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    harness::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.PlaceTanks({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}));
    game.RunFor(3.0);
    GameData& data = PlayerManager::Instance().mPlayerData;
    engine::WindowReports reports(*game);
    engine::LogCapture log;

    const int64_t leftAt = TimeUtil::GetTimeStamp();
    Send(reports, c.leave);
    EXPECT_TRUE(game->app().isPaused);
    EXPECT_FALSE(game->app().isFocused);
    EXPECT_GE(engine::SaveStore::GetLong("mLast_quit_time", 0), leftAt);  // saved on the way out
    const double clock = game->time().time;
    const engine::BigInteger score = data.GetSocre();
    game.RunFor(30.0);
    EXPECT_EQ(game->time().time, clock);
    EXPECT_EQ(data.GetSocre(), score);

    // Three hours on the taskbar; back, the time away is offered as it is after a start.
    data.SetLastQuitTime(TimeUtil::GetTimeStamp() - 3 * 3600, false);
    Send(reports, c.comeBack);
    EXPECT_FALSE(game->app().isPaused);
    EXPECT_TRUE(game->app().isFocused);
    game.RunFor(1.5);
    EXPECT_GT(game->time().time, clock);
    EXPECT_TRUE(OfflineOffered());
    // Each way reported once, whatever the desktop sent.
    EXPECT_EQ(log.Count(">>>>>进入后台"), 1);
    EXPECT_EQ(log.Count(">>>>>进入前台"), 1);
    EXPECT_EQ(log.Count(">>>>>程序暂停: True"), 1);
    EXPECT_EQ(log.Count(">>>>>程序暂停: False"), 1);
  }
}

TEST(Minimise, AnUnfocusedWindowPlaysOnAndAVideoWaitsOnTheTaskbar) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  engine::WindowReports reports(*game);
  // Under another window: the game saves, as it does whenever it loses the focus, but plays on.
  reports.OnWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  double clock = game->time().time;
  game.RunFor(1.0);
  EXPECT_FALSE(game->app().isPaused);
  EXPECT_GT(game->time().time, clock);
  reports.OnWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);

  VideoOverlay::SetMode(VideoMode::Watch);
  auto& video = game->GetOrAddSystem<VideoOverlay>();
  ASSERT_TRUE(video.Open("unit", 5.0));
  game.RunFor(1.0);
  const double left = video.remaining();
  reports.OnWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  game.RunFor(30.0);
  EXPECT_TRUE(video.showing());
  EXPECT_DOUBLE_EQ(video.remaining(), left);
  reports.OnWindowEvent(SDL_WINDOWEVENT_RESTORED);
  game.RunFor(left + 0.5);
  EXPECT_FALSE(video.showing());
  EXPECT_FALSE(game->suspended());
  VideoOverlay::SetMode(std::nullopt);
}
