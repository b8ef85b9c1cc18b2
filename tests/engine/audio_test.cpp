// Audio on the dummy driver: clips load by path, sources play to the end, pause, stop, play after
// a real-time delay, and the listener's master volume reaches the mixer.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

  // Steps the world while real time passes, until `done` or the time is up.
  template <class F>
  bool StepUntil(harness::TestWorld& world, F done, double realSeconds = 5.0) {
    // The mixer plays on its own thread in real time, which stepping the world does not advance.
    // The limit uses the steady clock, so a clip that never ends fails the test instead of hanging
    // it.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The last step may have met the condition just as the time ran out, so it is asked once more.
    return done();
  }

  // The volume of the one mixer channel that is playing, or -1.
  static int PlayingChannelVolume() {
    // With -1 both calls only query: the number of channels here and the volume below stay as they
    // are.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
      if (Mix_Playing(ch)) return Mix_Volume(ch, -1);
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
  EXPECT_EQ(world->GetSystem<AudioSystem>()->driver(), "dummy");
  AudioClip* beep = AudioClip::Load("Audio/beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_NEAR(beep->length(), 0.15, 0.01);
  // Loading the same path twice gives the same pointer, so clips are shared and not decoded again
  // for each caller.
  EXPECT_EQ(AudioClip::Load("Audio/beep.wav"), AudioClip::Load("Audio/beep.wav"));

  EXPECT_FALSE(source.isPlaying());
  source.clip = beep;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // With -1 SDL_mixer returns how many channels are playing, here the single one of this source.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(StepUntil(world, [&] { return !source.isPlaying(); })) << "the clip never ended";
  EXPECT_EQ(Mix_Playing(-1), 0);

  // A one-shot plays on top and ends by itself too.
  source.PlayOneShot(beep, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(StepUntil(world, [&] { return !source.isPlaying(); }));
}

TEST_F(Audio, PauseResumeAndStop) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  go.AddComponent<AudioListener>();
  auto& source = go.AddComponent<AudioSource>();
  source.clip = AudioClip::Load("Audio/beep");
  // The beep lasts 0.15 seconds and would end during the test; looping keeps its channel occupied.
  // The hum beside it is long enough without a loop.
  source.loop = true;
  source.Play();
  source.PlayOneShot(AudioClip::Load("Audio/hum"));
  EXPECT_EQ(Mix_Playing(-1), 2);

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // SDL_mixer still counts a paused channel as playing, so the paused channels are asked for
  // instead.
  EXPECT_EQ(Mix_Paused(-1), 2);
  // A paused looping clip stays paused however long the game runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  world.Step(5);
  EXPECT_FALSE(source.isPlaying());

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(Mix_Paused(-1), 0);
  source.Pause();
  source.Play();  // a paused source resumes
  EXPECT_TRUE(source.isPlaying());
  // Still two channels: Play resumed the clip and the one-shot together and did not start a third
  // sound.
  EXPECT_EQ(Mix_Playing(-1), 2);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // Stop ends the one-shot as well as the clip.
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Switching the object off stops its sound; a disabled source does not play.
  source.Play();
  go.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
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
  // Game time stands still from here on, so a delay measured in scaled time would never run out.
  Time::SetTimeScale(0.0f);
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying());  // waiting counts as playing
  // Of the 0.5 seconds 0.4 pass here. The second spent paused does not count, 0.05 more make 0.45
  // and still silence, and the last 0.1 reaches 0.55, past the delay.
  world.RunFor(0.4);
  EXPECT_EQ(Mix_Playing(-1), 0);
  source.Pause();  // the wait pauses too
  world.RunFor(1.0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  source.UnPause();
  world.RunFor(0.05);
  EXPECT_EQ(Mix_Playing(-1), 0);
  world.RunFor(0.1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, VolumeMuteAndTheListenerReachTheMixer) {
  harness::TestWorld world;
  auto& go = world->CreateGameObject("Sound");
  auto& source = go.AddComponent<AudioSource>();
  source.clip = AudioClip::Load("Audio/beep");
  source.loop = true;
  source.volume = 0.5f;
  EXPECT_EQ(Mix_MasterVolume(-1), 0);  // nothing is heard without a listener
  auto& listener = go.AddComponent<AudioListener>();
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  // A quarter of the mixer's full scale of 128 is 32. Values above 1 are cut to 1, as the next
  // call shows.
  EXPECT_EQ(Mix_MasterVolume(-1), 32);
  AudioListener::SetVolume(4.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

  source.Play();
  // Half of 128. The channel carries the source's volume alone, and the listener's part is in the
  // master volume.
  EXPECT_EQ(PlayingChannelVolume(), 64);
  source.mute = true;
  // mute and volume are plain fields; the mixer hears of a change to them during a step of the
  // world.
  world.Step();
  EXPECT_EQ(PlayingChannelVolume(), 0);
  EXPECT_TRUE(source.isPlaying());  // muted, not stopped
  source.mute = false;
  source.volume = 1.0f;
  world.Step();
  EXPECT_EQ(PlayingChannelVolume(), MIX_MAX_VOLUME);

  world->Destroy(listener);
  world.Step();
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // kept for the next listener
}

TEST_F(Audio, AMissingOrBrokenClipLogsOnceAndPlaysNothing) {
  harness::TestWorld world;
  auto& source = world->CreateGameObject("Sound").AddComponent<AudioSource>();
  LogCapture log;
  // Three rounds, but one line for each clip: a failed load is remembered, so a clip asked for
  // again and again does not fill the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AudioClip::Load("Audio/no_such_clip"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
  }
  EXPECT_EQ(log.Count("Audio/no_such_clip"), 1);
  // The message names the file with its extension, since this clip was found on disk and failed
  // only when it was read.
  EXPECT_EQ(log.Count("broken.wav"), 1);
  source.clip = AudioClip::Load("Audio/no_such_clip");
  source.Play();
  // A null clip, whether held by the source or handed to a one-shot, is accepted and takes no
  // channel.
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Audio, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may overwrite or move the text that getenv pointed to.
  std::string saved = old ? old : "";
  // The driver name must be in place before a world is created, as the audio device is opened with
  // it.
  setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
  LogCapture log;
  // Two worlds in turn each meet the missing device, but the capture around both may hold the
  // message only once.
  for (int i = 0; i < 2; ++i) {
    harness::TestWorld world;
    auto& go = world->CreateGameObject("Sound");
    go.AddComponent<AudioListener>();
    auto& source = go.AddComponent<AudioSource>();
    EXPECT_EQ(world->GetSystem<AudioSystem>()->driver(), "dummy");
    source.clip = AudioClip::Load("Audio/beep");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
  }
  // A variable that was not set before is removed again, since an empty value would not be the
  // same as none.
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(log.Count("No sound device could be opened"), 1);
}
