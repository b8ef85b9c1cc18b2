// sfxgen [--report] OUT_DIR NAME... — synthesises the named clips and writes OUT_DIR/NAME.wav
// (44.1 kHz, 16-bit PCM). The build lists the names, so a clip it asks for and we cannot make fails
// the build. --report prints each clip's length, loudness and peak.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Clips.h"

namespace sfx {

const std::vector<ClipRecipe>& Recipes() {
  static const std::vector<ClipRecipe> recipes = {
      {"shoot1", MakeShoot1, false},
      {"shoot2", MakeShoot2, false},
      {"bullet_hit_1", MakeBulletHit1, false},
      {"bullet_hit_2", MakeBulletHit2, false},
      {"brick_destroy", MakeBrickDestroy, false},
      {"brick_reclaim_all", MakeBrickReclaimAll, false},
      {"trash", MakeTrash, false},
      {"merge_success", MakeMergeSuccess, false},
      {"safe_box", MakeSafeBox, false},
      {"open_box", MakeOpenBox, false},
      {"buff_pre", MakeBuffPre, false},
      {"buff_end", MakeBuffEnd, false},
      {"collect_coin", MakeCollectCoin, false},
      {"collect_gold", MakeCollectGold, false},
      {"bgm", MakeBgm, true},
  };
  return recipes;
}

namespace {

// Effects are matched on the RMS of their loudest 100 ms, which tracks how loud a short sound seems
// far better than its peak; the music sits well below them so effects read over it.
constexpr float kEffectLoudnessDb = -15.0f;
constexpr float kMusicLoudnessDb = -21.0f;
// Below the -1 dBFS ceiling with room for rounding to 16 bits.
constexpr float kPeakCeilingDb = -1.3f;

float LoudestWindowRms(const Clip& clip) {
  const size_t window = static_cast<size_t>(ToSamples(0.1f));
  const size_t n = clip.channels[0].size();
  std::vector<double> energy(n + 1, 0.0);  // prefix sums of the mean square over channels
  for (size_t i = 0; i < n; ++i) {
    double e = 0.0;
    for (const auto& ch : clip.channels) e += static_cast<double>(ch[i]) * ch[i];
    energy[i + 1] = energy[i] + e / clip.channels.size();
  }
  if (n <= window) return static_cast<float>(std::sqrt(energy[n] / std::max<size_t>(n, 1)));
  double best = 0.0;
  for (size_t i = 0; i + window <= n; ++i) best = std::max(best, energy[i + window] - energy[i]);
  return static_cast<float>(std::sqrt(best / window));
}

float Peak(const Clip& clip) {
  float peak = 0.0f;
  for (const auto& ch : clip.channels)
    for (float x : ch) peak = std::max(peak, std::fabs(x));
  return peak;
}

// Above the knee, samples bend smoothly towards the ceiling instead of being cut off.
float SoftLimit(float x, float knee, float ceiling) {
  float a = std::fabs(x);
  if (a <= knee) return x;
  float bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
  return std::copysign(bent, x);
}

// Brings a clip to its loudness target. Percussive clips whose first milliseconds would then pass the
// ceiling have just those peaks rounded off (a soft knee at half the ceiling); anything that would
// need more than 3 dB of that is turned down instead. Effects lose their DC and get a 1 ms fade-in and
// a 15 ms fade-out so they never click; the music is left whole, it loops.
void Master(Clip& clip, bool music, float& loudnessDb, float& peakDb) {
  const float ceiling = DbToGain(kPeakCeilingDb);
  float rms = LoudestWindowRms(clip);
  float peak = Peak(clip);
  float gain = DbToGain(music ? kMusicLoudnessDb : kEffectLoudnessDb) / std::max(rms, 1e-9f);
  gain = std::min(gain, DbToGain(3.0f) * ceiling / std::max(peak, 1e-9f));
  for (auto& ch : clip.channels) {
    for (float& x : ch) x = SoftLimit(x * gain, 0.5f * ceiling, ceiling);
    if (music) continue;
    Biquad dc(Biquad::Type::HighPass, 20.0f, 0.7f);
    for (float& x : ch) x = dc.Process(x);
    const size_t in = static_cast<size_t>(ToSamples(0.001f));
    const size_t out = std::min(ch.size(), static_cast<size_t>(ToSamples(0.015f)));
    for (size_t i = 0; i < in && i < ch.size(); ++i) ch[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) ch[ch.size() - 1 - i] *= static_cast<float>(i) / out;
  }
  loudnessDb = 20.0f * std::log10(std::max(LoudestWindowRms(clip), 1e-9f));
  peakDb = 20.0f * std::log10(std::max(Peak(clip), 1e-9f));
}

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const Clip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels.size());
  const uint32_t frames = static_cast<uint32_t>(clip.channels[0].size());
  const uint32_t dataBytes = frames * channels * 2;
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  PutLE(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  PutLE(bytes, 16, 4);                     // fmt chunk size
  PutLE(bytes, 1, 2);                      // PCM
  PutLE(bytes, channels, 2);
  PutLE(bytes, kRate, 4);
  PutLE(bytes, kRate * channels * 2, 4);   // byte rate
  PutLE(bytes, channels * 2, 2);           // block align
  PutLE(bytes, 16, 2);                     // bits per sample
  bytes += "data";
  PutLE(bytes, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i)
    for (const auto& ch : clip.channels) {
      long v = std::lround(std::clamp(ch[i], -1.0f, 1.0f) * 32767.0f);
      PutLE(bytes, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
  // Write beside the target and rename, so an interrupted build never leaves half a file.
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace
}  // namespace sfx

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int first = 1;
  bool report = argc > 1 && std::string(argv[1]) == "--report";
  if (report) ++first;
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: sfxgen [--report] OUT_DIR NAME...\n");
    return 2;
  }
  fs::path dir = argv[first];
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (int a = first + 1; a < argc; ++a) {
    std::string name = argv[a];
    const sfx::ClipRecipe* recipe = nullptr;
    for (const auto& r : sfx::Recipes())
      if (r.name == name) recipe = &r;
    if (!recipe) {
      std::fprintf(stderr, "sfxgen: no recipe for clip \"%s\"\n", name.c_str());
      return 1;
    }
    sfx::Clip clip = recipe->make();
    float loudness = 0.0f, peak = 0.0f;
    sfx::Master(clip, recipe->music, loudness, peak);
    fs::path path = dir / (name + ".wav");
    if (!sfx::WriteWav(path, clip)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
      return 1;
    }
    if (report)
      std::printf("sfxgen: %-18s %5.2f s  loudness %6.1f dBFS  peak %5.1f dBFS\n", name.c_str(),
                static_cast<float>(clip.channels[0].size()) / sfx::kRate, loudness, peak);
  }
  return 0;
}
