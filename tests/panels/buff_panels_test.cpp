// The three buff panels and the skill banner in the running game: opened from the bottom bar, a
// watched video extends the buff and plays its banner while the panel stays and follows the buff,
// a closed video pays nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/BottomBtnController.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "locale/LocalManager.h"
#include "panels/BuffPanels.h"
#include "panels/SkillAniPanel.h"
#include "play/BuffController.h"
#include "sdk/VideoOverlay.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

namespace {

UIPanelManager& Ui() { return *UIPanelManager::Instance(); }

using harness::Centre;

// One row per buff, so that the same steps run over all three panels. The barButton path is looked
// up from the bottom bar, the other paths from the panel's own root.
struct Kind {
  const char* panel;
  const char* barButton;  // on the bottom bar
  const char* close;
  const char* ad;
  const char* bar;
  const char* time;
  // A pointer to member: buffs->*k.seconds reads and writes the countdown of this row's buff.
  int BuffController::*seconds;
  // The seconds at which the bar stands full. With 299 seconds left of 3600 the fill is about
  // 0.083.
  int full;
  int bought;  // seconds a video buys from nothing, its tick counted
  const char* banner;
};

const Kind kKinds[] = {
    {"DoubleScorePanel", "BtnDoubleScore", "bg/back", "bg/AD", "bg/slider/bar", "bg/countdown",
     &BuffController::dSTime, 3600, 299, "DoubleScoreAni"},
    {"SpeedUpPanel", "BtnSpeedUp", "bg/BtnClose", "bg/BtnAD", "bg/overlayBG/curOverlay", "bg/time",
     &BuffController::spUpTime, 3600, 299, "SpeedUpAni"},
    {"AutoMergePanel", "BtnAuto", "bg/back", "bg/AD", "bg/slider/bar", "bg/countdown", &BuffController::aMTime, 7200,
     599, "AutoMergeAni"},
};

class BuffPanels : public ::testing::Test {
 public:
  // A failed ASSERT here makes gtest skip the test body, so the tests may use buffs and bar
  // without checking them again.
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    buffs = BuffController::Instance();
    bar = BottomBtnController::Instance();
    ASSERT_NE(buffs, nullptr);
    ASSERT_NE(bar, nullptr);
  }
  // The video mode is not part of the game object and would carry over into the next test.
  // TearDown also runs after a failed assertion.
  void TearDown() override { VideoOverlay::SetMode(std::nullopt); }

  // Goes through the real button on the bottom bar and gives the panel half a second to appear
  // before it is looked up by name.
  UIPanelBase& Open(const Kind& k) {
    harness::Tap(game, Centre(*bar->transform().Find(k.barButton)));
    game.RunFor(0.5);
    UIPanelBase* panel = Ui().GetPanel(k.panel);
    EXPECT_TRUE(panel && panel->gameObject().activeSelf()) << k.panel;
    return *panel;
  }
  static engine::Transform& At(UIPanelBase& panel, const char* path) { return *panel.transform().Find(path); }
  // A banner panel that does not exist counts as not shown, so this can be asked before the first
  // banner.
  bool BannerShown() {
    auto* banner = Ui().GetPanel<SkillAniPanel>();
    return banner && banner->gameObject().activeSelf();
  }

  harness::GameHarness game;
  BuffController* buffs = nullptr;
  BottomBtnController* bar = nullptr;
};

TEST_F(BuffPanels, AWatchedVideoExtendsTheBuffAndPlaysItsBannerWhileThePanelFollowsTheBuff) {
  VideoOverlay::SetMode(VideoMode::Watch);
  // All three kinds share one booted game, so each turn has to end with its panel closed and its
  // buff back at zero.
  for (const Kind& k : kKinds) {
    UIPanelBase& panel = Open(k);
    auto* fill = At(panel, k.bar).gameObject().GetComponent<engine::Image>();
    auto* time = At(panel, k.time).gameObject().GetComponent<engine::Text>();
    ASSERT_TRUE(fill && time) << k.panel;
    // The buff must start from nothing, since the bought seconds in the table hold only for a
    // video watched at zero.
    EXPECT_EQ(fill->fillAmount, 0.0f) << k.panel;
    EXPECT_EQ(time->text, "00:00") << k.panel;

    harness::Tap(game, Centre(At(panel, k.ad)));
    // Stops as soon as the banner is up, so the seconds are read before the countdown has moved
    // on. The 30 seconds are only an upper limit for the video.
    ASSERT_TRUE(game.RunUntil([this] { return BannerShown(); }, 30.0)) << k.panel;
    // The purchase's own tick counted; a regular one may have followed in the same frame.
    const int got = buffs->*k.seconds;
    EXPECT_GE(got, k.bought - 1) << k.panel;
    EXPECT_LE(got, k.bought) << k.panel;
    EXPECT_TRUE(panel.gameObject().activeSelf()) << k.panel << " stays open";
    // The bar and the text are held against the seconds just read, not against the table, so they
    // must agree whether or not the extra tick fell in this frame.
    EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(got) / k.full) << k.panel;
    EXPECT_EQ(time->text, GameTools::GetDateStrByTimeDt(got, false)) << k.panel;

    // Only this buff's group plays: it comes to the middle anchor, holds, then leaves.
    auto* banner = Ui().GetPanel<SkillAniPanel>();
    for (const char* group : {"AutoMergeAni", "DoubleScoreAni", "SpeedUpAni"}) {
      // The std::string makes this compare the letters; two plain const char pointers would
      // compare addresses.
      EXPECT_EQ(banner->transform().Find(group)->gameObject().activeSelf(), std::string(group) == k.banner)
          << k.panel << " " << group;
    }
    // Lands in the hold, when the moving part should rest within one unit of the middle anchor.
    game.RunFor(0.9);
    engine::Transform* group = banner->transform().Find(k.banner);
    EXPECT_LT(glm::distance(group->Find("5XMove")->position(), group->Find("5Xpos/pos1")->position()), 1.0f)
        << k.panel;
    game.RunFor(1.0);  // the countdown goes on meanwhile, and the panel follows it
    EXPECT_LT(buffs->*k.seconds, got) << k.panel;
    EXPECT_EQ(time->text, GameTools::GetDateStrByTimeDt(buffs->*k.seconds, false)) << k.panel;
    game.RunFor(0.5);
    // By now 2.4 seconds have run since the banner was seen: 0.9, 1.0 and 0.5.
    EXPECT_FALSE(BannerShown()) << k.panel;

    harness::Tap(game, Centre(At(panel, k.close)));
    game.RunFor(0.5);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << k.panel;
    // Ends the buff by hand instead of waiting out its minutes, so it no longer runs during the
    // next kind's turn.
    buffs->*k.seconds = 0;
    game.RunFor(1.0);
  }
}

TEST_F(BuffPanels, AVideoClosedEarlyBuysNothingAndPlaysNoBanner) {
  VideoOverlay::SetMode(VideoMode::Skip);
  for (const Kind& k : kKinds) {
    UIPanelBase& panel = Open(k);
    harness::Tap(game, Centre(At(panel, k.ad)));
    // A fixed wait, because nothing is expected to happen: the checks below need time in which a
    // wrong payment or banner could have shown itself.
    game.RunFor(1.0);
    EXPECT_EQ(buffs->*k.seconds, 0) << k.panel;
    EXPECT_FALSE(BannerShown()) << k.panel;
    EXPECT_TRUE(panel.gameObject().activeSelf()) << k.panel;
    Ui().HideUI(k.panel);
    game.RunFor(0.5);
  }
}

TEST_F(BuffPanels, ABannerOfNoKnownBuffShowsNothingAndStillCloses) {
  // The argument matches none of the three groups, so the panel itself opens with all of them off
  // and must still close on its own.
  Ui().ShowUI<SkillAniPanel>(std::string("7"));
  auto* banner = Ui().GetPanel<SkillAniPanel>();
  for (const char* group : {"AutoMergeAni", "DoubleScoreAni", "SpeedUpAni"}) {
    EXPECT_FALSE(banner->transform().Find(group)->gameObject().activeSelf()) << group;
  }
  game.RunFor(2.4);
  EXPECT_FALSE(BannerShown());
}

// Each panel draws over the game. With BB_PANEL_SHOTS set to a folder, it also writes a PNG of each
// (in English and, with BB_PANEL_LANG, in that language) for a person to look at.
TEST_F(BuffPanels, EachPanelDrawsOverTheGame) {
  harness::Offscreen screen(game);
  ASSERT_TRUE(screen.ok());
  const char* dir = std::getenv("BB_PANEL_SHOTS");
  // The variable is tested first because a std::string must not be built from a null pointer.
  const std::string lang = std::getenv("BB_PANEL_LANG") ? std::getenv("BB_PANEL_LANG") : "US";
  // A name that is not a known language leaves the current one in place.
  if (auto language = LanguageFromName(lang)) LocalManager::Instance().ReplaceLanguage(*language);
  // Part-used buffs, so that the bars are drawn partly filled: 1500 of 3600 is about 0.42, 2400 of
  // 3600 about 0.67 and 600 of 7200 about 0.08.
  buffs->dSTime = 1500;
  buffs->spUpTime = 2400;
  buffs->aMTime = 600;
  game.Step(2);
  struct Case {
    const char* name;
    std::function<void()> show;
    float after;
    // The pixel that must change colour once the panel is up.
    glm::ivec2 probe;
  } cases[] = {
      {"DoubleScorePanel", [] { Ui().ShowUI("DoubleScorePanel", {}); }, 0.5f, {360, 700}},
      {"SpeedUpPanel", [] { Ui().ShowUI("SpeedUpPanel", {}); }, 0.5f, {360, 700}},
      {"AutoMergePanel", [] { Ui().ShowUI("AutoMergePanel", {}); }, 0.5f, {360, 700}},
      {"SkillAniPanel", [] { Ui().ShowUI<SkillAniPanel>(static_cast<int>(SkillAniType::Score)); }, 0.9f,
       {360, 640 + 260}},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, just before the panel opens, because the game behind it keeps
    // running.
    const auto before = screen.Pixel(c.probe.x, c.probe.y);
    c.show();
    game.RunFor(c.after);
    EXPECT_NE(screen.Pixel(c.probe.x, c.probe.y), before) << c.name;
    if (dir) screen.display().SavePng((std::filesystem::path(dir) / (std::string(c.name) + "_" + lang + ".png")).string());
    Ui().HideUI(c.name);
    // Lets the panel leave, so that it is not still in the next case's first pixel.
    game.RunFor(0.5);
  }
}

}  // namespace
