// Audio in a headless world, on channels that run on the run's clock: clips load by path, sources
// play to the end, pause, stop, play after a real-time delay, and the listener's master volume reaches
// the mixer. A windowed world without a sound card falls back to SDL's dummy driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "harness/TestWorld.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A mono 16-bit tone, written as a plain RIFF/WAVE file.
void WriteTone(const fs::path& path, double seconds) {
  const int rate = 22050;
  // The cast drops a part frame: 0.15 seconds make 3307 frames, or 6614 bytes, which is why the
  // length is later compared with a tolerance.
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    auto s = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    // WAVE samples are little-endian, so the low byte goes first. Splitting the value by hand
    // gives the same file whatever the byte order of the machine.
    data.push_back(static_cast<char>(s & 0xff));
    data.push_back(static_cast<char>((s >> 8) & 0xff));
  }
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  // The RIFF size leaves out its own first eight bytes: 4 for "WAVE", 24 for the format chunk and
  // 8 for the data header make the 36 added to the samples. The format fields are PCM, one
  // channel, the rate, 44100 bytes a second, 2 bytes a frame and 16 bits a sample.
  out << "RIFF" << u32(36 + static_cast<uint32_t>(data.size())) << "WAVEfmt " << u32(16) << u16(1) << u16(1)
      << u32(rate) << u32(rate * 2) << u16(2) << u16(16) << "data" << u32(static_cast<uint32_t>(data.size())) << data;
}

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bb-audio-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so it needs the writable string
    // and not a constant.
    root_ = mkdtemp(pattern.data());
    WriteTone(root_ / "Audio" / "beep.wav", 0.15);
    // Long enough that no stall of the mixer's thread can end it while a test expects it to play.
    WriteTone(root_ / "Audio" / "hum.wav", 3.0);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(root_ / "Audio" / "broken.wav") << "RIFF but nothing after it";
    // The asset roots are shared by the whole process; they are kept here and put back in
    // TearDown, so later tests find the real assets again.
    oldRoots_ = Assets::Roots();
    Assets::SetRoots({root_.string()});
  }
  void TearDown() override {
    Assets::SetRoots(oldRoots_);
    std::error_code ec;
    // With an error code the removal reports failure without throwing, so leftover files cannot
    // fail a test.
    fs::remove_all(root_, ec);
  }

  static AudioSystem& Mixer(harness::TestWorld& world) { return *world->GetSystem<AudioSystem>(); }

  // The volume of the one channel that is playing, or -1.
  static int PlayingChannelVolume(AudioSystem& audio) {
    for (int ch = 0; ch < audio.channelCount(); ++ch) {
      if (int v = audio.ChannelVolume(ch); v >= 0) return v;
    }
    return -1;
  }

  fs::path root_;
  std::vector<std::string> oldRoots_;
};

}  // namespace

TEST_F(Audio, AClipPlaysToItsEndAndThenReportsNotPlaying) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  go.AddComponent<AudioListener>();
  auto& source = go.AddComponent<AudioSource>();
  AudioSystem& audio = Mixer(world);
  EXPECT_EQ(audio.driver(), "simulated");
  AudioClip* beep = AudioClip::Load("Audio/beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_NEAR(beep->length(), 0.15, 0.01);
  EXPECT_EQ(AudioClip::Load("Audio/beep.wav"), AudioClip::Load("Audio/beep.wav"));

  EXPECT_FALSE(source.isPlaying());
  source.clip = beep;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPlaying(), 1);
  // It lasts its length on the run's clock, however fast the frames come.
  world.RunFor(0.1);
  EXPECT_TRUE(source.isPlaying());
  world.RunFor(0.1);
  EXPECT_FALSE(source.isPlaying()) << "the clip never ended";
  EXPECT_EQ(audio.ChannelsPlaying(), 0);

  // A one-shot plays on top and ends by itself too.
  source.PlayOneShot(beep, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  world.RunFor(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, PauseResumeAndStop) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  go.AddComponent<AudioListener>();
  auto& source = go.AddComponent<AudioSource>();
  AudioSystem& audio = Mixer(world);
  source.clip = AudioClip::Load("Audio/beep");
  source.loop = true;
  source.Play();
  source.PlayOneShot(AudioClip::Load("Audio/hum"));
  EXPECT_EQ(audio.ChannelsPlaying(), 2);

  world.RunFor(1.0);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  EXPECT_EQ(audio.ChannelsPaused(), 2);
  // Paused sounds keep their place however long the game runs: the 3 s hum has 2 s left after this.
  world.RunFor(5.0);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPaused(), 2);

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPaused(), 0);
  world.RunFor(1.9);
  EXPECT_EQ(audio.ChannelsPlaying(), 2);
  world.RunFor(0.2);
  EXPECT_EQ(audio.ChannelsPlaying(), 1) << "the hum ended, the loop goes on";
  source.Pause();
  source.Play();  // a paused source resumes
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPlaying(), 1);
  // Given another clip while paused, Play plays that one from its start (the 3 s hum, not the loop).
  source.Pause();
  source.clip = AudioClip::Load("Audio/hum");
  source.loop = false;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPlaying(), 1);
  world.RunFor(2.9);
  EXPECT_TRUE(source.isPlaying());
  world.RunFor(0.2);
  EXPECT_FALSE(source.isPlaying()) << "the hum ended; the old loop did not come back";

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPlaying(), 0);

  // Switching the object off stops its sound; a disabled source does not play.
  source.Play();
  go.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.ChannelsPlaying(), 0);
  LogCapture log;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("Cannot play a disabled audio source"));
}

TEST_F(Audio, ADelayedPlayWaitsOnRealTimeEvenWhenTheGameIsStopped) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  go.AddComponent<AudioListener>();
  auto& source = go.AddComponent<AudioSource>();
  source.clip = AudioClip::Load("Audio/hum");
  Time::SetTimeScale(0.0f);
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying());  // waiting counts as playing
  world.RunFor(0.4);
  EXPECT_EQ(Mixer(world).ChannelsPlaying(), 0);
  source.Pause();  // the wait pauses too
  world.RunFor(1.0);
  EXPECT_EQ(Mixer(world).ChannelsPlaying(), 0);
  source.UnPause();
  world.RunFor(0.05);
  EXPECT_EQ(Mixer(world).ChannelsPlaying(), 0);
  world.RunFor(0.1);
  EXPECT_EQ(Mixer(world).ChannelsPlaying(), 1);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, VolumeMuteAndTheListenerReachTheMixer) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  auto& source = go.AddComponent<AudioSource>();
  source.clip = AudioClip::Load("Audio/beep");
  source.loop = true;
  source.volume = 0.5f;
  AudioSystem& audio = Mixer(world);
  EXPECT_EQ(audio.appliedMasterVolume(), 0);  // nothing is heard without a listener
  auto& listener = go.AddComponent<AudioListener>();
  EXPECT_EQ(audio.appliedMasterVolume(), MIX_MAX_VOLUME);
  AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_EQ(audio.appliedMasterVolume(), 32);
  AudioListener::SetVolume(4.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

  source.Play();
  EXPECT_EQ(PlayingChannelVolume(audio), 64);
  source.mute = true;
  world.Step();
  EXPECT_EQ(PlayingChannelVolume(audio), 0);
  EXPECT_TRUE(source.isPlaying());  // muted, not stopped
  source.mute = false;
  source.volume = 1.0f;
  world.Step();
  EXPECT_EQ(PlayingChannelVolume(audio), MIX_MAX_VOLUME);

  // In the background or minimised the game is silent, and it sounds again on the way back.
  for (bool minimised : {false, true}) {
    if (minimised) {
      world->ReportPause(true);
    } else {
      world->ReportFocus(false);
    }
    world.Step();
    EXPECT_EQ(audio.appliedMasterVolume(), 0) << (minimised ? "minimised" : "in the background");
    EXPECT_TRUE(source.isPlaying());
    if (minimised) {
      world->ReportPause(false);
    } else {
      world->ReportFocus(true);
    }
    world.Step();
    EXPECT_EQ(audio.appliedMasterVolume(), MIX_MAX_VOLUME);
  }

  world->Destroy(listener);
  world.Step();
  EXPECT_EQ(audio.appliedMasterVolume(), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // kept for the next listener
}

TEST_F(Audio, AMissingOrBrokenClipLogsOnceAndPlaysNothing) {
  harness::TestWorld world;
  auto& source = world->CreateGameObject("Sound").AddComponent<AudioSource>();
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AudioClip::Load("Audio/no_such_clip"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
  }
  EXPECT_EQ(log.Count("Audio/no_such_clip"), 1);
  EXPECT_EQ(log.Count("broken.wav"), 1);
  source.clip = AudioClip::Load("Audio/no_such_clip");
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Mixer(world).ChannelsPlaying(), 0);
}

TEST_F(Audio, AWindowWithoutASoundDevicePlaysOnTheDummyDriverAndSaysSoOnce) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    WorldOptions options;
    options.randomSeed = false;
    options.headless = false;  // a window's audio, without the window
    World world(options);
    auto& go = world.CreateGameObject("Sound");
    go.AddComponent<AudioListener>();
    auto& source = go.AddComponent<AudioSource>();
    AudioSystem& audio = *world.GetSystem<AudioSystem>();
    EXPECT_EQ(audio.driver(), "dummy");
    source.clip = AudioClip::Load("Audio/beep");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1) << "on the device's mixer";
    EXPECT_EQ(audio.ChannelsPlaying(), 1);
  }
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(log.Count("No sound device could be opened"), 1);
}

TEST_F(Audio, AHeadlessWorldOpensNoDevice) {
  harness::TestWorld world;
  world->CreateGameObject("Sound").AddComponent<AudioSource>();
  EXPECT_TRUE(Mixer(world).simulated());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}
