// The settings and help pages through the running game: opened from the HUD, the two switches take
// effect at once and outlive a restart, the links and the support mail open through the platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/LMSound2D.h"
#include "board/TankController.h"
#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "harness/TempDir.h"
#include "panels/MenuPanel.h"
#include "panels/SettingsPanel.h"
#include "play/Managers.h"
#include "sdk/DesktopNative.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "ui/UIPanelManager.h"

namespace {

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
using harness::Centre;

// The desktop's SDK, counting the vibrations it is asked for.
class BuzzCounter : public DesktopNative {
 public:
  explicit BuzzCounter(int& buzzes) : buzzes_(buzzes) {}
  void CallVoid(int action, const std::string& param) override {
    if (action == LMUtils::ACTION_VOID_CALLBACK_VIBRATE) ++buzzes_;
    DesktopNative::CallVoid(action, param);
  }

 private:
  int& buzzes_;
};

// One run of the game, with its save in `dir` when given.
struct GameRun {
  explicit GameRun(const std::string& dir = {}) {
    NativeChannel::Install(std::make_unique<BuzzCounter>(buzzes));
    if (!dir.empty()) game->app().persistentDataPath = dir;
    game->app().version = "1.4.2";
    game->app().openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    booted = game.Boot();
    if (!booted) return;
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    settings = UIPanelManager::Instance()->GetPanel<SettingsPanel>();
    help = UIPanelManager::Instance()->GetPanel<GameHelpPanel>();
  }
  ~GameRun() { NativeChannel::Install(nullptr); }

  void Tap(const engine::Component& c) {
    harness::Tap(game, Centre(c.gameObject()));
    game.RunFor(0.6);
  }
  void OpenSettings() {
    Tap(*hud->btnSetting);
    ASSERT_TRUE(settings->gameObject().activeSelf());
  }
  // Whether a switch shows its on sprite (and not the off one).
  bool ShowsOn(const engine::Button& b) {
    const engine::Sprite& shown = b.gameObject().GetComponent<engine::Image>()->sprite;
    EXPECT_TRUE(shown == settings->btnEnable || shown == settings->btnDisable) << "a switch shows neither state";
    return shown == settings->btnEnable;
  }
  // The sound as the player hears it: the master volume, and whether an effect starts.
  bool Audible() {
    const int id = LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f);
    const bool effect = id != -1;
    if (effect) LMSound2D::StopEffectImmediate(id);
    EXPECT_EQ(effect, engine::AudioListener::volume() > 0.0f) << "music and effects disagree";
    return effect && engine::AudioListener::volume() > 0.0f;
  }

  int buzzes = 0;
  std::vector<std::string> opened;
  harness::GameHarness game;
  bool booted = false;
  MenuPanel* hud = nullptr;
  SettingsPanel* settings = nullptr;
  GameHelpPanel* help = nullptr;
};

// Both switches off in one run are off in the next, the sound silent from the start; on again, the
// sound is back at once.
TEST(Settings, SwitchesTakeEffectAtOnceAndOutliveARestart) {
  harness::TempDir folder("bb-settings");
  {
    GameRun run(folder.path.string());
    ASSERT_TRUE(run.booted);
    run.OpenSettings();
    EXPECT_TRUE(run.ShowsOn(*run.settings->btnAudio));
    EXPECT_TRUE(run.ShowsOn(*run.settings->btnTaptic));
    LMSound2D::PlayBackgroundMusic("bgm", 1.0f);
    EXPECT_TRUE(run.Audible());
    run.Tap(*run.settings->btnAudio);
    EXPECT_FALSE(Data().GetAudio());
    EXPECT_FALSE(run.Audible()) << "the music and the effects go quiet together";
    EXPECT_FALSE(run.ShowsOn(*run.settings->btnAudio));
    run.Tap(*run.settings->btnTaptic);
    EXPECT_FALSE(Data().GetTapTic());
    EXPECT_FALSE(run.ShowsOn(*run.settings->btnTaptic));
    run.game->ReportQuit();
  }
  {
    GameRun run(folder.path.string());
    ASSERT_TRUE(run.booted);
    EXPECT_FALSE(Data().GetAudio());
    EXPECT_FALSE(Data().GetTapTic());
    EXPECT_FALSE(run.Audible()) << "silent from the start of the run";
    run.OpenSettings();
    EXPECT_FALSE(run.ShowsOn(*run.settings->btnAudio));
    EXPECT_FALSE(run.ShowsOn(*run.settings->btnTaptic));
    run.Tap(*run.settings->btnAudio);
    EXPECT_TRUE(run.Audible());
    EXPECT_TRUE(run.ShowsOn(*run.settings->btnAudio));
  }
}

// Two taps on a switch return it, and what it controls, to where it was; only switching vibration
// on buzzes, and a merge buzzes only while vibration is on.
TEST(Settings, ToggledTwiceASwitchIsBackAndVibrationHonoursItsSwitch) {
  GameRun run;
  ASSERT_TRUE(run.booted);
  run.OpenSettings();
  for (engine::Button* b : {run.settings->btnAudio.get(), run.settings->btnTaptic.get()}) {
    SCOPED_TRACE(b->transform().parent()->gameObject().name);
    run.Tap(*b);
    run.Tap(*b);
    EXPECT_TRUE(run.ShowsOn(*b));
  }
  EXPECT_TRUE(Data().GetAudio());
  EXPECT_TRUE(Data().GetTapTic());
  EXPECT_TRUE(run.Audible());
  EXPECT_EQ(run.buzzes, 1) << "one buzz when vibration came back on";

  run.Tap(*run.settings->btnClose);
  EXPECT_FALSE(run.settings->gameObject().activeSelf());
  TankController* board = TankController::Instance();
  const auto cell = [board](int i) {
    const glm::vec3 at = board->GetBatterys()[static_cast<size_t>(i)]->position();
    return glm::vec2(engine::Camera::main()->WorldToScreenPoint(at));
  };
  Data().SetMergeLevel(10, false);
  for (bool on : {true, false}) {
    if (Data().GetTapTic() != on) Data().SetTaptic(false);
    ASSERT_TRUE(run.game.PlaceTanks({{6, 3}, {7, 3}}));
    const int before = run.buzzes;
    harness::Drag(run.game, cell(6), cell(7), 0.3f);
    run.game.RunFor(1.0);
    ASSERT_EQ(Data().GetTanks()[7], 4) << "the drag merged nothing";
    EXPECT_EQ(run.buzzes - before, on ? 1 : 0) << "vibration " << (on ? "on" : "off");
    HidePanel("MergeMorePanel");
    run.game.RunFor(0.6);
  }
}

// The legal pages open their own addresses, the contact button the support mail of this device, and
// the version line names the application's version.
TEST(Settings, LinksAndTheSupportMailOpenThroughThePlatform) {
  GameRun run;
  ASSERT_TRUE(run.booted);
  run.game->app().deviceModel = "Pixel 7 & Co";
  run.OpenSettings();
  EXPECT_EQ(run.settings->versionLabel->text, "version 1.4.2");
  run.Tap(*run.settings->btnTerms);
  run.Tap(*run.settings->btnPrivacy);
  run.Tap(*run.settings->btnContactUs);
  ASSERT_EQ(run.opened.size(), 3u);
  EXPECT_EQ(run.opened[0], GameConst::TermsUrl());
  EXPECT_EQ(run.opened[1], GameConst::PrivacyUrl());
  EXPECT_EQ(run.opened[2], "mailto:" + GameConst::Email() + "?subject=Hello%20Block%20Bastion(ios)" +
                               "&body=Device:Pixel%207%20%26%20Co%0D%0ASystem:1.4.2%0D%0A");
  EXPECT_FALSE(GameConst::Email().empty());
  EXPECT_TRUE(run.settings->gameObject().activeSelf()) << "the links leave the page open";
}

TEST(SupportMail, TheSubjectAndBodyAreEscapedWhateverTheDeviceIsCalled) {
  struct Case {
    const char* platform;
    const char* device;
    const char* from;     // the subject's end
    const char* escaped;  // the device as the link carries it
  } cases[] = {
      {"LinuxPlayer", "Desktop", "(ios)", "Desktop"},
      {"Android", "SM-G991B", "(android)", "SM-G991B"},
      {"IPhonePlayer", "R&D #1?=x", "(ios)", "R%26D%20%231%3F%3Dx"},
      {"Android", "红米 Note\r\n", "(android)", "%E7%BA%A2%E7%B1%B3%20Note%0D%0A"},
      {"Android", "50%+more", "(android)", "50%25%2Bmore"},
  };
  for (const Case& c : cases) {
    const std::string url = std::string("mailto:help@bb.example?subject=Hello%20Block%20Bastion") + c.from +
                            "&body=Device:" + c.escaped + "%0D%0ASystem:2.0%0D%0A";
    EXPECT_EQ(SettingsPanel::SupportMailUrl("help@bb.example", c.platform, c.device, "2.0"), url) << c.device;
  }
}

// The help page opens from the HUD's "?" and closes with its back button.
TEST(Help, OpensFromTheHudAndClosesWithBack) {
  GameRun run;
  ASSERT_TRUE(run.booted);
  harness::Offscreen screen(run.game);
  harness::PanelShots shots(screen);
  run.Tap(*run.hud->btnHelp);
  ASSERT_TRUE(run.help->gameObject().activeSelf());
  shots.Save("help_open");
  for (const char* rule : {"buy", "merge", "battle", "aim", "boxes", "buffs", "boss"}) {
    engine::Transform* t = run.help->transform().Find(std::string("bg/rules/") + rule + "/Text");
    ASSERT_NE(t, nullptr) << rule;
    EXPECT_FALSE(t->gameObject().GetComponent<engine::Text>()->text.empty()) << rule;
  }
  run.Tap(*run.help->transform().Find("bg/back")->gameObject().GetComponent<engine::Button>());
  EXPECT_FALSE(run.help->gameObject().activeSelf());

  run.OpenSettings();
  shots.Save("settings_open");
  run.Tap(*run.settings->btnAudio);
  shots.Save("settings_sound_off");
}

}  // namespace
