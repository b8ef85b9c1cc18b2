// The tutorial in the running game: a new player's introduction and the eight guided steps, each
// advanced only by the move its finger shows, the touches the masks let through, the bricks held
// still during the first steps, resuming after a restart, and the hints after the sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "guide/GuideManager.h"
#include "guide/GuideMask.h"
#include "guide/GuideNewPanel.h"
#include "guide/GuidePanel.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/TempDir.h"
#include "locale/LanguageConfig.h"
#include "locale/LocalManager.h"
#include "runtime/GameObjectCenter.h"
#include "ui/UIPanelManager.h"

namespace {

using Player = harness::GameHarness::Player;

PlayerInfo& Profile() { return PlayerManager::Instance().mPlayerInfo; }
GameData& Data() { return PlayerManager::Instance().mPlayerData; }
GuidePanel& Guide() { return *UIPanelManager::Instance()->GetPanel<GuidePanel>(); }
GuideNewPanel& Intro() { return *UIPanelManager::Instance()->GetPanel<GuideNewPanel>(); }
bool Shown(const UIPanelBase& panel) { return panel.gameObject().activeInHierarchy(); }

using harness::Centre;

glm::vec2 QuickBuy(harness::GameHarness& game) { return Centre(*game->Find("FastBuy")); }
glm::vec2 Cell(int i) {
  return glm::vec2(engine::Camera::main()->WorldToScreenPoint(TankController::Instance()->GetBatterys()[static_cast<size_t>(i)]->position()));
}

// Does what the finger shows, as a player watching it would.
void FollowFinger(harness::GameHarness& game) {
  const GuidePanel::FingerGesture g = Guide().gesture;
  if (g.slide) {
    harness::Drag(game, Guide().ToScreen(g.from), Guide().ToScreen(g.to), 0.4f);
  } else {
    harness::Tap(game, Guide().ToScreen(g.from));
  }
  game.RunFor(1.0);  // the merge or the new tank's animation plays out
}

void ReadIntroduction(harness::GameHarness& game) {
  for (int page = 0; page < GuideNewPanel::kPages && Shown(Intro()); ++page) harness::Tap(game, {360, 640});
  game.Step();
}

// Whether any brick of the lane moves, or a new one comes, within `seconds`.
bool BricksMove(harness::GameHarness& game, double seconds) {
  std::map<engine::GameObject*, float> before;
  engine::Transform& lane = *GameObjectCenter::Instance()->brickParent;
  for (engine::Transform* b : lane.children()) before[&b->gameObject()] = b->position().z;
  std::vector<engine::Ref<engine::GameObject>> alive;
  for (const auto& [o, z] : before) alive.emplace_back(o);
  game.RunFor(seconds);
  for (size_t i = 0; i < alive.size(); ++i) {
    if (alive[i] && alive[i]->transform().parent() == &lane && alive[i]->transform().position().z != before[alive[i].get()]) return true;
  }
  for (engine::Transform* b : lane.children()) {
    if (!before.contains(&b->gameObject())) return true;
  }
  return false;
}

}  // namespace

TEST(Tutorial, ANewPlayerReadsTheIntroductionThenMakesEachGuidedMoveInTurn) {
  harness::GameHarness game(1234, Player::New);
  ASSERT_TRUE(game.Boot());
  game.RunFor(1.5);
  ASSERT_TRUE(Shown(Intro()));
  EXPECT_EQ(Intro().step, 1);

  // The introduction takes every touch, its cut-out included: a tap on the quick-buy button turns the
  // page and buys nothing.
  const auto score = Data().GetSocre();
  harness::Tap(game, QuickBuy(game));
  EXPECT_EQ(Intro().step, 2);
  EXPECT_EQ(Data().GetSocre(), score);
  EXPECT_FALSE(Intro().steps[0]->gameObject().activeSelf());
  EXPECT_TRUE(Intro().steps[1]->gameObject().activeSelf());
  ReadIntroduction(game);
  EXPECT_FALSE(Shown(Intro()));
  EXPECT_TRUE(Profile().GetGuideTips());

  // The guided steps: what each shows, and that a move outside its cut-out changes nothing.
  constexpr GuideIndex kShown[] = {GuideIndex::Buy, GuideIndex::Buy, GuideIndex::Merge, GuideIndex::Battle1,
                                   GuideIndex::Buy, GuideIndex::Buy, GuideIndex::Merge, GuideIndex::Battle1};
  for (int step = 1; step <= 8; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(Profile().GetGuideIndex(), step);
    ASSERT_TRUE(Shown(Guide()));
    EXPECT_EQ(Guide().guide_index, kShown[step - 1]);
    const std::vector<int> cells = Data().GetTanks();
    if (kShown[step - 1] == GuideIndex::Buy) {
      harness::Drag(game, Cell(0), Cell(14), 0.4f);  // the battle tank stays: only the button is open
    } else {
      harness::Tap(game, QuickBuy(game));  // the bar is dimmed: nothing is bought
    }
    game.RunFor(0.5);
    EXPECT_EQ(Data().GetTanks(), cells);
    EXPECT_EQ(Profile().GetGuideIndex(), step);

    if (step == 2) {
      EXPECT_FALSE(BricksMove(game, 1.0)) << "the bricks wait during the first steps";
    }
    FollowFinger(game);
    // A merge to a new level is celebrated; the player collects and goes on.
    UIPanelBase* levelUp = UIPanelManager::Instance()->GetPanel("MergeLevelUpPanel");
    if (levelUp && game.RunUntil([&] { return Shown(*levelUp); }, 1.0)) {
      glm::vec3 c[4];
      levelUp->transform().Find("bg/btn")->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
      harness::Tap(game, glm::vec2((c[0] + c[2]) * 0.5f));
      game.RunFor(0.5);
      EXPECT_FALSE(Shown(*levelUp));
    }
  }
  EXPECT_EQ(Profile().GetGuideIndex(), 9);
  EXPECT_TRUE(BricksMove(game, 2.0)) << "the bricks come again after the first battle step";
  EXPECT_FALSE(GuideManager::Instance().HoldsBricks());
}

TEST(Tutorial, QuittingMidwayResumesAtTheSamePageAndStep) {
  harness::TempDir folder("bb-guide");
  const std::string dir = folder.path.string();
  {
    harness::GameHarness game(1234, Player::New);
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    game.RunFor(1.5);
    harness::Tap(game, {360, 640});
    ASSERT_EQ(Intro().step, 2);
    game->ReportQuit();
  }
  {
    harness::GameHarness game(1234, Player::New);
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    game.RunFor(1.5);
    ASSERT_TRUE(Shown(Intro()));
    EXPECT_EQ(Intro().step, 2);
    EXPECT_TRUE(Intro().steps[1]->gameObject().activeSelf());
    ReadIntroduction(game);
    FollowFinger(game);
    FollowFinger(game);
    ASSERT_EQ(Profile().GetGuideIndex(), 3);
    game->ReportQuit();
  }
  {
    harness::GameHarness game(1234, Player::New);
    game->app().persistentDataPath = dir;
    ASSERT_TRUE(game.Boot());
    game.RunFor(1.5);
    EXPECT_FALSE(Shown(Intro()));
    ASSERT_TRUE(Shown(Guide()));
    EXPECT_EQ(Guide().guide_index, GuideIndex::Merge);
    EXPECT_FALSE(BricksMove(game, 1.0)) << "a resumed early step holds the bricks again";
    FollowFinger(game);
    EXPECT_EQ(Profile().GetGuideIndex(), 4);
  }
}

TEST(Tutorial, AProfileWithoutAStoredStepSkipsTheStepsAndGetsHints) {
  harness::GameHarness game;  // a veteran's profile: the introduction read, no step stored
  engine::SaveStore::DeleteKey("mGuideIndex");
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(Profile().GetGuideIndex(), 9);
  game.RunFor(1.5);
  EXPECT_FALSE(Shown(Intro()));
  EXPECT_NE(Guide().guide_index, GuideIndex::Merge);

  // The first battle hint shows once a battle slot and a bench cell are taken, then never again.
  TankController& board = *TankController::Instance();
  board.CreateTank(3, 7, TankState::Normal, false);
  board.CheckGuide();
  EXPECT_EQ(Guide().guide_index, GuideIndex::Battle1);
  EXPECT_TRUE(Profile().GetGuideBattle1());
  // Hints dim nothing: the whole board stays open to the finger.
  engine::EventSystem* events = engine::EventSystem::current();
  EXPECT_FALSE(events->IsPointerOverUi(Cell(12)));
  GuideManager::Instance().EndedGuide();

  // The second shows when a bench tank is above the weakest battle tank, also only once.
  board.CheckGuide();
  EXPECT_EQ(Guide().guide_index, GuideIndex::Battle1);
  EXPECT_TRUE(Profile().GetGuideBattle2());
  GuideManager::Instance().EndedGuide();
  board.CheckGuide();
  EXPECT_EQ(Guide().guide_index, GuideIndex::None);

  // The buy hint comes 5 seconds after the board's last check while the merge level is low.
  game.RunFor(5.5);
  EXPECT_EQ(Guide().guide_index, GuideIndex::Buy);

  // A full bench at a low merge level asks for a merge, its finger between two equal tanks.
  for (int i = 5; i < TankController::kCells; ++i) {
    if (!board.GetTanks()[static_cast<size_t>(i)]) board.CreateTank(i == 13 ? 3 : 1 + i % 2, i, TankState::Normal, false);
  }
  board.CheckGuide();
  EXPECT_EQ(Guide().guide_index, GuideIndex::Merge);
  EXPECT_TRUE(Guide().gesture.slide);
  EXPECT_NE(Guide().gesture.from, Guide().gesture.to);
}

TEST(Tutorial, MasksPassTouchesOnlyThroughTheCutOut) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  engine::GameObject& holder = (*game).CreateGameObject("MaskProbe");
  auto& rect = holder.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({720, 1280});
  holder.transform().SetLocalPosition({360, 640, 0});
  GuideMask& mask = holder.AddComponent<GuideMask>();
  GuideMaskNew& blocker = (*game).CreateGameObject("BlockerProbe").AddComponent<GuideMaskNew>();

  EXPECT_TRUE(mask.IsRaycastLocationValid({0, 0})) << "no target: every touch is taken";
  engine::GameObject& target = (*game).CreateGameObject("Target");
  target.transform().SetParent(&holder.transform(), false);
  auto& cut = target.AddComponent<engine::RectTransform>();
  cut.SetSizeDelta({200, 100});
  target.transform().SetLocalPosition({100, -50, 0});
  mask.SetTarget(&cut);
  EXPECT_EQ(mask.mTargetMin, glm::vec3(0, -100, 0));
  EXPECT_EQ(mask.mTargetMax, glm::vec3(200, 0, 0));
  EXPECT_FALSE(mask.IsRaycastLocationValid({100, -50})) << "inside the cut-out the touch passes";
  EXPECT_TRUE(mask.IsRaycastLocationValid({-10, -50}));
  blocker.SetTarget(glm::vec3(0, -100, 0), glm::vec3(200, 0, 0));
  EXPECT_TRUE(blocker.IsRaycastLocationValid({100, -50})) << "the introduction's mask takes touches everywhere";

  // Drawn as a frame of four bands around the clear cut-out; without one, as one dark rectangle.
  engine::UiMesh mesh;
  mask.PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices.size(), 24u);
  mask.SetTarget(glm::vec3(0.0f), glm::vec3(0.0f));
  mesh.Clear();
  mask.PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u);
}

// The tutorial's screens dim the game except their cut-out. With BB_GUIDE_SHOTS set to a folder,
// each screen is also written as a PNG (in BB_GUIDE_LANG, English by default) for a person to look at.
TEST(TutorialScreens, EachScreenDimsAllButItsCutOut) {
  harness::GameHarness game(1234, Player::New);
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const std::string lang = std::getenv("BB_GUIDE_LANG") ? std::getenv("BB_GUIDE_LANG") : "US";
  ASSERT_TRUE(game.Boot());
  if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
  const char* dir = std::getenv("BB_GUIDE_SHOTS");
  auto brightness = [&](glm::ivec2 p) {
    const auto px = screen.Pixel(p.x, p.y);
    return px[0] + px[1] + px[2];
  };
  auto shoot = [&](const std::string& name) {
    if (dir) screen.display().SavePng((std::filesystem::path(dir) / (name + "_" + lang + ".png")).string());
  };
  // Probes on still parts of the screen: the battle row's empty middle slot (no turret fires, so no
  // bullet crosses it) and the bottom bar beside the quick-buy button.
  game.HoldFire();
  const glm::ivec2 battleRow(360, 512), besideBuy(470, 100);
  std::map<std::string, std::pair<int, int>> seen;  // screen -> (row, bar)
  game.RunFor(1.5);
  ASSERT_TRUE(Shown(Intro()));
  for (int page = 1; page <= GuideNewPanel::kPages; ++page) {
    game.Step(2);
    const std::string name = "intro" + std::to_string(page);
    seen[name] = {brightness(battleRow), brightness(besideBuy)};
    shoot(name);
    harness::Tap(game, {360, 640});
  }
  for (int step = 1; step <= 8; ++step) {
    game.Step(2);
    const std::string name = "step" + std::to_string(step);
    seen[name] = {brightness(battleRow), brightness(besideBuy)};
    shoot(name);
    FollowFinger(game);
  }
  EXPECT_GT(seen["intro2"].first, 2 * seen["intro1"].first) << "page 2 opens the battle row that page 1 dims";
  EXPECT_GT(seen["step1"].second, 2 * seen["intro3"].second) << "the buy step opens the bar beside the button";
  EXPECT_GT(seen["step4"].first, 2 * seen["step3"].first) << "the battle step opens the row the merge step dims";
}
