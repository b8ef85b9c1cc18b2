// The scripted player posing for a picture: from the time given it plays on until the picture's
// moment, and the frame written shows that moment; then the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <string>

#include "autoplay/Autoplay.h"
#include "battle/BrickController.h"
#include "board/TankController.h"
#include "engine/render/Effects.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/TempDir.h"
#include "panels/BalancePanel.h"
#include "ui/UIPanelManager.h"

namespace fs = std::filesystem;

namespace {

// MenuPanel, BalancePanel and GuidePanel may be active or not. For the others, a null entry is
// passed over and a single one active in the hierarchy makes the answer false.
bool OnlyTheHudShows() {
  for (const auto& [name, panel] : UIPanelManager::Instance()->mPanels) {
    if (name == "MenuPanel" || name == "BalancePanel" || name == "GuidePanel") continue;
    if (panel && panel->gameObject().activeInHierarchy()) return false;
  }
  return true;
}

// A name without a panel gives false before IsOpen is asked. An open panel is still not enough
// while BalancePanel reports something in flight.
bool Opened(const char* name) {
  UIPanelBase* panel = UIPanelManager::Instance()->GetPanel(name);
  return panel && panel->IsOpen() && !BalancePanel::Instance()->InFlight();
}

// A merge's burst still flying around the tank it made.
bool MergeBurstLive() {
  for (const auto& tank : TankController::Instance()->GetTanks()) {
    if (!tank) continue;
    // The burst is looked for among the tank's direct children. The particle count must be above
    // zero, so a system that is still attached but has run out does not pass.
    for (engine::Transform* child : tank->transform().children()) {
      const auto* burst = child->gameObject().GetComponent<engine::ParticleSystem>();
      if (burst && child->gameObject().name == "Effect_Merge_Succ" && burst->particleCount() > 0) return true;
    }
  }
  return false;
}

}  // namespace

TEST(AutoplayShot, EachPictureIsTakenAtItsMomentAndEndsTheRun) {
  struct Case {
    const char* subject;
    std::function<bool()> shows;
  };
  const Case cases[] = {
      {"battle",
       [] {
         const BrickController* bricks = BrickController::Instance();
         // The counts are kept per stage, so they are summed: the picture needs a brick out in the
         // field, whichever stage it belongs to.
         const int live = std::accumulate(bricks->stageBrickCount.begin(), bricks->stageBrickCount.end(), 0);
         return OnlyTheHudShows() && bricks->state == StageState::Fighting && live > 0;
       }},
      {"merge", [] { return OnlyTheHudShows() && MergeBurstLive(); }},
      {"shop", [] { return Opened("ShopPanel"); }},
      {"checkin", [] { return Opened("CheckInPanel"); }},
  };
  // One directory serves all the cases; the subject names the file, as in battle.png, so no
  // picture overwrites another.
  harness::TempDir dir("bb-shot");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    harness::GameHarness game(5);
    harness::Offscreen screen(game);
    ASSERT_TRUE(screen.ok());
    screen.display().SetDrawEveryFrame(false);  // only the picture's frame is drawn
    const std::string path = (dir.path / (std::string(c.subject) + ".png")).string();
    Autoplay& player = Autoplay::Create(*game, "");
    player.SetShot(c.subject, path, 30.0);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntil([&] { return screen.display().screenshotWritten(); }, 600.0));
    EXPECT_GE(game->time().runTime, 30.0);
    // Checked before any further step, while the world is still as RunUntil left it when the
    // picture was reported written. The quit request is looked for one step later.
    EXPECT_TRUE(c.shows());
    EXPECT_GT(fs::file_size(path), 0u);
    game.Step();
    EXPECT_TRUE(game->app().quitRequested);
  }
}
