// The sound player: effect ids, the self-cleaning sources, the sound switch, background music, mutes.
#include "audio/LMSound2D.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/GameTypes.h"
#include "audio/SoundTemplate.h"
#include "engine/core/Log.h"
#include "util/Common.h"
#include "data/PlayerManager.h"
#include "engine/store/PlayerPrefs.h"
#include "harness/TestWorld.h"

namespace {
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    player = &world->CreateGameObject("Sound").AddComponent<LMSound2D>();
    world.Step();
  }
  // Steps the world until `done` or `seconds` of the run's clock (headless sounds end on it).
  bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
    const double end = world->time().runTime + seconds;
    while (world->time().runTime < end) {
      world.Step();
      if (done()) return true;
    }
    return false;
  }
  harness::TestWorld world;
  LMSound2D* player = nullptr;
};
}  // namespace

TEST_F(SoundPlayerTest, IdsGrowFromTheFirstAndExtraSourcesAreCleanedUp) {
  int a = LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f);
  int b = LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f);
  int c = LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f);
  EXPECT_EQ(a, 1025);
  EXPECT_EQ(b, 1026);
  EXPECT_EQ(c, 1027);
  EXPECT_TRUE(LMSound2D::QueryEffect(a)->IsInPool);
  EXPECT_TRUE(LMSound2D::QueryEffect(b)->IsInPool);
  EXPECT_FALSE(LMSound2D::QueryEffect(c)->IsInPool);
  EXPECT_TRUE(LMSound2D::IsPlaying(c));
  // Once they have finished, the clean-up drops the extra source and keeps the two pool sources.
  ASSERT_TRUE(StepUntil([&] { return player->effectCount() == 2; })) << "the extra source was never cleaned up";
  EXPECT_EQ(LMSound2D::QueryEffect(c), nullptr);
  // A finished pool source is reused under a new id.
  int d = LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f);
  EXPECT_EQ(d, 1028);
  EXPECT_EQ(player->effectCount(), 2u);
}

TEST_F(SoundPlayerTest, TheSoundSwitchSilencesEffects) {
  PlayerManager::Instance().mPlayerData.SetAudio(false);  // switches the sound off
  EXPECT_EQ(LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f), -1);
  EXPECT_EQ(player->effectCount(), 0u);
  PlayerManager::Instance().mPlayerData.SetAudio(false);
  EXPECT_NE(LMSound2D::PlayEffect("open_box", false, 1.0f, 0.0f), -1);
  EXPECT_EQ(LMSound2D::PlayEffect("no_such_clip", false, 1.0f, 0.0f), -1);
}

TEST_F(SoundPlayerTest, BackgroundMusicAndMuteSwitches) {
  LMSound2D::PlayBackgroundMusic("bgm", 1.0f);
  auto* bg = player->gameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->isPlaying());
  bg->Pause();
  LMSound2D::PlayBackgroundMusic("bgm", 1.0f);  // the same track is not restarted
  EXPECT_TRUE(bg->isPaused());
  LMSound2D::ResumeBackgroundMusic();
  EXPECT_TRUE(bg->isPlaying());

  bool heard = false;
  LMSound2D::OnMuteCallback = [&](bool m) { heard = m; };
  LMSound2D::SetMute(true);
  EXPECT_TRUE(heard);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isSound2DMute", 0), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  LMSound2D::SetMute(false);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  LMSound2D::OnMuteCallback = nullptr;
  LMSound2D::SetMuteBackground(true);
  EXPECT_TRUE(bg->mute);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isSound2DMuteBackground", 0), 1);
}

TEST_F(SoundPlayerTest, KeyedEffectsComeFromTheBuiltInTable) {
  engine::LogCapture log;
  int id = Common::PlaySoundEffect("Game:collect_coin");
  EXPECT_GE(id, 1025);
  EXPECT_TRUE(Common::IsPlaySoundEffect("Game:collect_coin"));
  Common::StopSoundEffect("Game:collect_coin");
  EXPECT_FALSE(Common::IsPlaySoundEffect("Game:collect_coin"));
  // Keys the dialogs ask for that the table does not have play nothing.
  EXPECT_EQ(Common::PlaySoundEffect("Game:ui_page_turn"), -1);
  EXPECT_TRUE(log.Contains("not found SoundEffect key:Game:ui_page_turn"));
  EXPECT_FALSE(Common::IsPlaySoundEffect("Game:never_started"));
  EXPECT_EQ(SoundTemplate::Lis({"Game"}).size(), 2u);
}
