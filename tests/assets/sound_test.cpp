// The clips the game plays by name must be there, load as 44.1 kHz 16-bit PCM, never clip, and sit
// at matched levels; the background loop must wrap without a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "harness/TestWorld.h"

namespace {

const std::vector<std::string> kEffects = {
    "buff_pre",     "buff_end",     "brick_destroy", "brick_reclaim_all", "trash",
    "merge_success", "safe_box",    "open_box",      "shoot1",            "shoot2",
    "bullet_hit_1", "bullet_hit_2", "collect_coin",  "collect_gold"};

struct Pcm {
  SDL_AudioSpec info{};
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return samples.size() / info.channels; }
  double Seconds() const { return static_cast<double>(Frames()) / info.freq; }
};

// Loads through SDL's own WAV reader, the one the mixer uses, so a file it rejects fails here.
std::optional<Pcm> Load(const std::string& name) {
  std::string path = engine::Assets::Resolve("Audio/" + name + ".wav");
  if (path.empty()) return std::nullopt;
  Pcm pcm;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &pcm.info, &data, &bytes)) return std::nullopt;
  if (pcm.info.format == AUDIO_S16LSB) {
    pcm.samples.resize(bytes / 2);
    std::memcpy(pcm.samples.data(), data, pcm.samples.size() * 2);
  }
  SDL_FreeWAV(data);
  return pcm;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double PeakDb(const Pcm& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return Db(peak / 32768.0);
}

// How loud a short sound seems: the RMS of its loudest 100 ms.
double LoudnessDb(const Pcm& pcm) {
  const size_t window = std::min<size_t>(pcm.info.freq / 10, pcm.Frames());
  std::vector<double> prefix(pcm.Frames() + 1, 0.0);
  for (size_t f = 0; f < pcm.Frames(); ++f) {
    double e = 0.0;
    for (int c = 0; c < pcm.info.channels; ++c) {
      double x = pcm.samples[f * pcm.info.channels + c] / 32768.0;
      e += x * x;
    }
    prefix[f + 1] = prefix[f] + e / pcm.info.channels;
  }
  double best = 0.0;
  for (size_t f = 0; f + window <= pcm.Frames(); ++f) best = std::max(best, prefix[f + window] - prefix[f]);
  return Db(std::sqrt(best / window));
}

void ExpectCleanPcm(const std::string& name, const Pcm& pcm) {
  EXPECT_EQ(pcm.info.freq, 44100) << name;
  EXPECT_EQ(pcm.info.format, AUDIO_S16LSB) << name;
  EXPECT_FALSE(pcm.samples.empty()) << name;
  EXPECT_LE(PeakDb(pcm), -1.0) << name << " clips";
}

TEST(Sound, EveryEffectIsShortCleanAndLevelMatched) {
  std::vector<double> loudness;
  for (const auto& name : kEffects) {
    auto pcm = Load(name);
    ASSERT_TRUE(pcm) << "Audio/" << name << ".wav missing or unreadable: " << SDL_GetError();
    ExpectCleanPcm(name, *pcm);
    EXPECT_EQ(pcm->info.channels, 1) << name;
    EXPECT_GT(pcm->Seconds(), 0.05) << name;
    EXPECT_LE(pcm->Seconds(), 1.2) << name;
    // Starting or stopping away from zero is an audible click.
    EXPECT_LT(std::abs(pcm->samples.front()), 200) << name;
    EXPECT_LT(std::abs(pcm->samples.back()), 200) << name;
    loudness.push_back(LoudnessDb(*pcm));
  }
  auto sorted = loudness;
  std::sort(sorted.begin(), sorted.end());
  double median = sorted[sorted.size() / 2];
  for (size_t i = 0; i < kEffects.size(); ++i)
    EXPECT_NEAR(loudness[i], median, 2.0) << kEffects[i] << " is out of level with the others";
}

TEST(Sound, BackgroundLoopIsAboutAMinuteQuietAndWrapsSeamlessly) {
  auto pcm = Load("bgm");
  ASSERT_TRUE(pcm) << "Audio/bgm.wav missing or unreadable: " << SDL_GetError();
  ExpectCleanPcm("bgm", *pcm);
  EXPECT_NEAR(pcm->Seconds(), 60.0, 10.0);
  EXPECT_LT(LoudnessDb(*pcm), LoudnessDb(*Load("merge_success")) - 3.0) << "music would drown the effects";

  // The step from the last frame back to the first must look like any other step of the music.
  const int channels = pcm->info.channels;
  const size_t frames = pcm->Frames();
  std::vector<int> steps;
  for (size_t f = 0; f + 1 < frames; ++f)
    for (int c = 0; c < channels; ++c)
      steps.push_back(std::abs(pcm->samples[(f + 1) * channels + c] - pcm->samples[f * channels + c]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  int typicalLargeStep = steps[steps.size() * 999 / 1000];
  for (int c = 0; c < channels; ++c) {
    int wrap = std::abs(pcm->samples[c] - pcm->samples[(frames - 1) * channels + c]);
    EXPECT_LE(wrap, typicalLargeStep) << "channel " << c << " clicks at the loop point";
  }
}

}  // namespace

TEST(Sound, EveryClipLoadsThroughTheAudioModule) {
  harness::TestWorld world;
  std::vector<std::string> names(kEffects.begin(), kEffects.end());
  names.push_back("bgm");
  for (const auto& name : names) {
    engine::AudioClip* clip = engine::AudioClip::Load("Audio/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.0f) << name;
  }
}
