// The lucky wheel through the running game: opened by the start-up prompt, spun by a tap, stopped
// with the drawn prize under the pointer and paid once when the flying items land.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "board/BoxController.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "harness/TempDir.h"
#include "panels/SpinConfig.h"
#include "panels/SpinPanel.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }

using harness::Centre;

// Degrees in [0, 360).
float Wrap(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Boots a veteran whose spin of today is still free, optionally on a data folder kept across runs.
bool BootWithFreeSpin(harness::GameHarness& game, const std::string& dir = {}) {
  if (!dir.empty()) game->app().persistentDataPath = dir;
  if (!engine::SaveStore::HasKey("mIsSpined")) engine::SaveStore::SetBool("mIsSpined", false);
  return game.Boot();
}

class Spin : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(BootWithFreeSpin(game));
    game.HoldFire();  // no cash from broken bricks while the prizes are counted
    wheel = UIPanelManager::Instance()->GetPanel<SpinPanel>();
    reward = UIPanelManager::Instance()->GetPanel<SpinRewardPanel>();
    ASSERT_TRUE(wheel && reward);
  }
  bool Shown(const UIPanelBase* p) const { return p->gameObject().activeSelf(); }
  void TapSpin() { harness::Tap(game, Centre(*wheel->btnSpin)); }
  void TapGet() { harness::Tap(game, Centre(reward->transform().Find("bg/btn_get")->gameObject())); }
  // Taps spin and runs until the prize panel opens.
  void SpinToPrize() {
    ASSERT_TRUE(Shown(wheel));
    TapSpin();
    ASSERT_TRUE(wheel->isPlaying);
    ASSERT_TRUE(game.RunUntil([&] { return Shown(reward); }, 8.0)) << "a spin lasts 5 to 7 seconds";
  }

  harness::GameHarness game;
  SpinPanel* wheel = nullptr;
  SpinRewardPanel* reward = nullptr;
};

// The first seven spins pay 50, 10, 5, 2, 1, 1, 1 dollars, each when the coins land (not when the
// prize shows), once, also when the prize panel is closed before they land. Each time the wheel
// stops with the paid prize at the pointer.
TEST_F(Spin, TheFirstSevenSpinsPayTheScriptedCashAtThePointer) {
  game.RunFor(1.5);
  ASSERT_TRUE(Shown(wheel)) << "the prompt opens the wheel";
  const std::array<float, 7> paid{50, 10, 5, 2, 1, 1, 1};
  engine::Transform* pointer = wheel->transform().Find("bg/pointerRoot/pointer");
  ASSERT_NE(pointer, nullptr);
  const glm::vec3 p = pointer->localPosition();
  EXPECT_NEAR(Wrap(glm::degrees(std::atan2(-p.x, p.y))), SpinPanel::kPointerAngle, 0.5f);

  for (size_t n = 0; n < paid.size(); ++n) {
    SCOPED_TRACE("spin " + std::to_string(n + 1));
    if (n > 0) UIPanelManager::Instance()->ShowUI("SpinPanel", {});
    game.RunFor(0.5);  // its pop-in
    const float before = Data().GetCoins();
    SpinToPrize();
    EXPECT_EQ(wheel->prize.id, SpinConfig::kCash);
    EXPECT_FLOAT_EQ(wheel->prize.amount, paid[n]);
    EXPECT_NEAR(Data().GetCoins(), before, 0.1f) << "nothing is paid before the coins arrive";

    // The paid prize's face stands where the pointer is drawn.
    size_t i = 0;
    while (i < wheel->list.size() && wheel->list[i].order != wheel->prize.order) ++i;
    ASSERT_LT(static_cast<int>(i), wheel->circle->childCount());
    EXPECT_NEAR(Wrap(wheel->circle->GetChild(static_cast<int>(i))->eulerAngles().z), SpinPanel::kPointerAngle, 0.5f);

    if (n % 2) TapGet();  // closed early: still paid once
    game.RunFor(3.0);
    EXPECT_NEAR(Data().GetCoins() - before, paid[n], 0.1f);
    EXPECT_EQ(Data().SpinTimes(), static_cast<int>(n) + 1);
    EXPECT_FALSE(Shown(wheel));
    if (Shown(reward)) TapGet();
    game.RunFor(0.5);
  }
  EXPECT_TRUE(PlayerManager::Instance().mPlayerInfo.GetIsSpined());
}

// A tap on the spin button while the wheel turns starts nothing: one spin counted, one prize paid.
TEST_F(Spin, ASecondTapWhileTurningDoesNothing) {
  game.RunFor(1.5);
  ASSERT_TRUE(Shown(wheel));
  const float before = Data().GetCoins();
  TapSpin();
  game.RunFor(1.0);
  const SpinRewadModel drawn = wheel->prize;
  wheel->OnClickSpin();  // the button is hidden; call it as a stuck second tap would
  TapSpin();
  EXPECT_EQ(wheel->prize.order, drawn.order);
  ASSERT_TRUE(game.RunUntil([&] { return Shown(reward); }, 8.0));
  game.RunFor(3.0);
  EXPECT_EQ(Data().SpinTimes(), 1);
  EXPECT_NEAR(Data().GetCoins() - before, 50.0f, 0.1f);
}

// From the eighth spin on no cash is drawn, and the prizes come as often as their weights say.
TEST(SpinDraw, AfterSevenSpinsPrizesFollowTheirWeights) {
  engine::Random random(77);
  std::map<int, int> counts;
  constexpr int kDraws = 67000;
  for (int i = 0; i < kDraws; ++i) ++counts[SpinConfig::GetOneRewardByTimes(7 + i % 50, random)];
  const std::map<int, int> weights{{4, 30}, {5, 20}, {6, 5}, {7, 2}, {8, 10}};
  for (int order = 1; order <= 3; ++order) EXPECT_EQ(counts[order], 0) << "cash prize " << order;
  for (const auto& [order, w] : weights) {
    EXPECT_NEAR(counts[order] / double(kDraws), w / 67.0, 0.01) << "order " << order;
  }
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(SpinConfig::GetOneRewardByTimes(n, random), SpinConfig::befor7Order[static_cast<size_t>(n)]);
  }
  EXPECT_EQ(SpinConfig::GetConfig(6)[0].id, SpinConfig::kCash);
  EXPECT_EQ(SpinConfig::GetConfig(7)[7].id, SpinConfig::kTank);
}

// The wheel is offered once a run, and not at all on a day whose spin was taken, also after a restart.
TEST(SpinPrompt, TheDaysSpinIsOfferedOnceAndNotAgainAfterARestart) {
  harness::TempDir folder("bb-spin");
  const std::string dir = folder.path.string();
  {
    harness::GameHarness game;
    ASSERT_TRUE(BootWithFreeSpin(game, dir));
    game.RunFor(1.5);
    auto* wheel = UIPanelManager::Instance()->GetPanel<SpinPanel>();
    ASSERT_TRUE(wheel->gameObject().activeSelf());
    harness::Tap(game, Centre(*wheel->btnSpin));
    game.RunFor(8.0);
    EXPECT_TRUE(PlayerManager::Instance().mPlayerInfo.GetIsSpined());
    UIPanelManager::Instance()->HideUI("SpinRewardPanel");
    game.RunFor(3.0);
    EXPECT_FALSE(wheel->gameObject().activeSelf()) << "not offered twice in a run";
    game->ReportQuit();
  }
  {
    harness::GameHarness game;
    ASSERT_TRUE(BootWithFreeSpin(game, dir));
    EXPECT_TRUE(PlayerManager::Instance().mPlayerInfo.GetIsSpined());
    EXPECT_EQ(Data().SpinTimes(), 1);
    game.RunFor(3.0);
    EXPECT_FALSE(UIPanelManager::Instance()->GetPanel<SpinPanel>()->gameObject().activeSelf());
  }
}

// A tank prize queues one spin box; the board's rain drops it and it opens into a tank by itself.
TEST_F(Spin, ATankPrizeBringsOneSpinBoxThatOpensIntoATank) {
  UIPanelManager::Instance()->HideUI("SpinPanel");
  TankController* board = TankController::Instance();
  ASSERT_NE(board, nullptr);
  int emptyCell = -1;
  for (int i = 5; i < 15 && emptyCell < 0; ++i) {
    if (!board->GetTanks()[static_cast<size_t>(i)] && !board->BoxAt(i)) emptyCell = i;
  }
  ASSERT_GE(emptyCell, 0) << "the veteran's bench has room";
  UIPanelManager::Instance()->ShowUI("SpinRewardPanel", PanelArgs::Of("0", "0", "1"));
  EXPECT_TRUE(reward->tank->activeSelf());
  EXPECT_FALSE(reward->chips->activeSelf());
  EXPECT_FALSE(reward->coins->activeSelf());
  EXPECT_EQ(board->mSpinBoxCount, 1);
  TapGet();
  int cell = -1;
  ASSERT_TRUE(game.RunUntil([&] {
    for (int i = 0; i < 15; ++i) {
      if (board->BoxAt(i) && board->BoxAt(i)->type == BoxType::Spin) cell = i;
    }
    return cell >= 0;
  }, 2.0));
  EXPECT_EQ(board->mSpinBoxCount, 0);
  ASSERT_TRUE(game.RunUntil([&] { return board->BoxAt(cell) == nullptr; }, 6.0)) << "it opens by itself";
  EXPECT_TRUE(board->GetTanks()[static_cast<size_t>(cell)]) << "into a tank";
}

// A prize argument that is no number pays nothing for it and is survived.
TEST_F(Spin, ABrokenPrizeArgumentPaysNothing) {
  UIPanelManager::Instance()->HideUI("SpinPanel");
  const float before = Data().GetCoins();
  UIPanelManager::Instance()->ShowUI("SpinRewardPanel", PanelArgs::Of("lots", "-5", "x"));
  game.RunFor(3.0);
  EXPECT_FLOAT_EQ(Data().GetCoins(), before);
  EXPECT_FALSE(reward->coins->activeSelf());
  EXPECT_EQ(TankController::Instance()->mSpinBoxCount, 0);
}

// Frames of the wheel mid-spin and of a prize for a person to look at (BB_PANEL_SHOTS).
TEST(SpinShots, WheelAndPrize) {
  harness::GameHarness game;
  ASSERT_TRUE(BootWithFreeSpin(game));
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  harness::PanelShots shots(screen);
  game.RunFor(1.5);
  auto* wheel = UIPanelManager::Instance()->GetPanel<SpinPanel>();
  ASSERT_TRUE(wheel->gameObject().activeSelf());
  game.RunFor(0.5);
  shots.Save("spin_wheel");
  harness::Tap(game, Centre(*wheel->btnSpin));
  ASSERT_TRUE(game.RunUntil([] { return UIPanelManager::Instance()->GetPanel<SpinRewardPanel>()->gameObject().activeSelf(); }, 8.0));
  game.RunFor(0.6);
  shots.Save("spin_prize");
  UIPanelManager::Instance()->HideUI("SpinRewardPanel");
  UIPanelManager::Instance()->ShowUI("SpinRewardPanel", PanelArgs::Of("0", "0", "1"));
  game.RunFor(0.6);
  shots.Save("spin_tank");
}

}  // namespace

namespace {
// During the guided first moves the wheel waits; it comes once they are done.
TEST(SpinPrompt, TheWheelWaitsForTheGuidedFirstMoves) {
  harness::GameHarness game(1234, harness::GameHarness::Player::New);
  engine::SaveStore::SetBool("mGuideTips", true);
  engine::SaveStore::SetInt("mGuideIndex", 3);
  ASSERT_TRUE(game.Boot());
  auto* wheel = UIPanelManager::Instance()->GetPanel<SpinPanel>();
  game.RunFor(3.0);
  EXPECT_FALSE(wheel->gameObject().activeSelf());
  PlayerManager::Instance().mPlayerInfo.SetGuideIndex(9);
  game.RunFor(1.5);
  EXPECT_TRUE(wheel->gameObject().activeSelf());
}
}  // namespace
