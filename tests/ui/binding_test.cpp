// Panels find their children by layout path and say so when a path is wrong; managers that the
// play scene must have are reported by name when they are missing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "harness/GameHarness.h"
#include "panels/MenuPanel.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"

namespace {

// What a new player's start must log beyond information lines.
const std::vector<std::string> kExpectedAtStart = {
    // PlayerManager's Setup gives a new player their starting score before "GameScene" exists, so
    // nobody listens to gUpdateScore yet; the counters read the score when they start.
    "Dispatch Error! Cannot found event Id= 10004",
};

std::vector<std::string> Unexpected(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.lines()) {
    if (line.level == engine::LogLevel::Info) continue;
    bool expected = false;
    for (const std::string& e : kExpectedAtStart) expected = expected || line.text == e;
    if (!expected) out.push_back(line.text);
  }
  return out;
}

}  // namespace

TEST(PanelBinding, ANewPlayersStartFindsEveryChildAndWarnsOnlyOfTheEarlyScore) {
  engine::LogCapture log;
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  game.RunFor(2.0);
  EXPECT_EQ(Unexpected(log), std::vector<std::string>{});
  EXPECT_EQ(log.Count("Dispatch Error! Cannot found event Id= 10004"), 1);

  // Hidden panels bind when they first wake: wake them all, then every button answers a tap.
  for (const auto& [name, panel] : UIPanelManager::Instance()->mPanels) panel->gameObject().SetActive(true);
  game.Step();
  EXPECT_FALSE(log.Contains("no child"));
  EXPECT_FALSE(log.Contains("has no"));
  for (const auto& [name, panel] : UIPanelManager::Instance()->mPanels) {
    std::vector<engine::Button*> buttons;
    panel->gameObject().GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) EXPECT_GT(b->onClick.listenerCount(), 0) << name << "/" << b->name();
  }
}

TEST(PanelBinding, AWrongPathOrTypeIsReportedOnceWithThePanelsName) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  MenuPanel* hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
  ASSERT_NE(hud, nullptr);

  engine::LogCapture log;
  ChildBinder ui(*hud);
  int taps = 0;
  engine::Ref<engine::Button> gems = ui.Button("HUD/Gems", [&] { ++taps; });
  ASSERT_TRUE(gems);
  gems->onClick.Invoke();
  EXPECT_EQ(taps, 1);

  EXPECT_FALSE(ui.Button("HUD/Gemz", [&] { ++taps; }));
  EXPECT_FALSE(ui.Get<engine::GameObject>("HUD/Gemz"));
  EXPECT_FALSE(ui.Get<engine::Button>("HUD/Level_Bar"));  // there, but not a button
  EXPECT_EQ(log.Count("Panel MenuPanel: no child \"HUD/Gemz\""), 1);
  EXPECT_EQ(log.Count("Panel MenuPanel: child \"HUD/Level_Bar\" has no Button"), 1);
  EXPECT_EQ(ui.missing(), (std::vector<std::string>{"HUD/Gemz", "HUD/Level_Bar"}));
  EXPECT_EQ(taps, 1);
}

TEST(PanelBinding, AMissingSceneManagerIsReportedOnceAndSkipped) {
  harness::TestWorld world;
  engine::LogCapture log;
  ShowPanel("StageRewardPanel");
  ShowPanel<MenuPanel>();
  HidePanel("StageRewardPanel");
  EXPECT_FALSE(HasPanel("MenuPanel"));
  EXPECT_EQ(Factory(), nullptr);
  EXPECT_EQ(Factory(), nullptr);
  EXPECT_EQ(log.Count("UIPanelManager is missing"), 1);
  EXPECT_EQ(log.Count("GameController is missing"), 1);
}

TEST(PanelBinding, AGlobalManagerAskedForOutsideAWorldIsAnErrorNotACrash) {
  ASSERT_EQ(engine::World::Current(), nullptr);
  engine::LogCapture log;
  EXPECT_THROW(PlayerManager::Instance(), std::logic_error);
  EXPECT_TRUE(log.Contains("PlayerManager: no world is running"));
}
