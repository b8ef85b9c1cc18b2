#pragma once
// The few building blocks every clip is made of: a seeded noise source, band-limited oscillators,
// envelopes, biquad filters and a small reverb. Everything works on float samples at one rate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Samples = std::vector<float>;

inline int ToSamples(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// xorshift64*: every clip seeds its own, so a rebuild writes the same bytes.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 2654435761ull + 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
  }
  float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t s_;
};

// Envelopes, all of time t in seconds since the note began.
inline float ExpDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
// Linear attack, then exponential decay: the shape of plucks, bells and hits.
inline float Hit(float t, float attack, float tau) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1, release; smooth (raised-cosine) edges, for pads and swells.
inline float Swell(float t, float attack, float hold, float release) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return 0.5f - 0.5f * std::cos(kPi * t / attack);
  t -= attack;
  if (t < hold) return 1.0f;
  t -= hold;
  if (t < release) return 0.5f + 0.5f * std::cos(kPi * t / release);
  return 0.0f;
}
// An exponential glide from a to b over `time`, then held at b.
inline float Glide(float t, float a, float b, float time) {
  float u = std::clamp(t / time, 0.0f, 1.0f);
  return a * std::pow(b / a, u);
}

// PolyBLEP removes most of the aliasing of the naive saw and square at high pitches.
inline float PolyBlep(float phase, float inc) {
  if (phase < inc) {
    float x = phase / inc;
    return x + x - x * x - 1.0f;
  }
  if (phase > 1.0f - inc) {
    float x = (phase - 1.0f) / inc;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// One oscillator with a phase accumulator, so pitch can change every sample without clicks.
class Osc {
 public:
  explicit Osc(Wave wave, float phase = 0.0f) : wave_(wave), phase_(phase) {}
  float Next(float hz) {
    float inc = std::clamp(hz / kRate, 0.0f, 0.5f);
    float p = phase_;
    float v = 0.0f;
    switch (wave_) {
      case Wave::Sine: v = std::sin(kTwoPi * p); break;
      case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
      case Wave::Saw: v = 2.0f * p - 1.0f - PolyBlep(p, inc); break;
      case Wave::Square:
      case Wave::Pulse25: {
        float width = wave_ == Wave::Square ? 0.5f : 0.25f;
        v = p < width ? 1.0f : -1.0f;
        v += PolyBlep(p, inc);
        float q = p - width + (p < width ? 1.0f : 0.0f);
        v -= PolyBlep(q, inc);
        v += 1.0f - 2.0f * width;  // centre it: a narrow pulse would otherwise carry DC
        break;
      }
    }
    phase_ += inc;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return v;
  }

 private:
  Wave wave_;
  float phase_;
};

// RBJ biquad; coefficients may be set every sample for sweeps.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };
  Biquad(Type type, float hz, float q) : type_(type) { Set(hz, q); }
  void Set(float hz, float q) {
    hz = std::clamp(hz, 10.0f, 0.45f * kRate);
    float w = kTwoPi * hz / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    switch (type_) {
      case Type::LowPass: b0_ = (1 - cw) / 2; b1_ = 1 - cw; b2_ = (1 - cw) / 2; break;
      case Type::HighPass: b0_ = (1 + cw) / 2; b1_ = -(1 + cw); b2_ = (1 + cw) / 2; break;
      case Type::BandPass: b0_ = alpha; b1_ = 0; b2_ = -alpha; break;  // 0 dB peak gain
    }
    b0_ /= a0; b1_ /= a0; b2_ /= a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
  }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x;
    y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  Type type_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small Freeverb-style room: parallel damped combs into series all-passes. `spread` offsets the
// delay lengths so the two channels of the music decorrelate.
class Reverb {
 public:
  Reverb(float roomSize, float damping, int spread = 0) : feedback_(roomSize), damp_(damping) {
    static constexpr std::array<int, 6> kCombs = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr std::array<int, 3> kAllPasses = {556, 441, 341};
    for (size_t i = 0; i < kCombs.size(); ++i) combs_[i].assign(kCombs[i] + spread, 0.0f);
    for (size_t i = 0; i < kAllPasses.size(); ++i) allPasses_[i].assign(kAllPasses[i] + spread, 0.0f);
  }
  float Process(float x) {
    float out = 0.0f;
    for (size_t i = 0; i < combs_.size(); ++i) {
      auto& line = combs_[i];
      size_t& pos = combPos_[i];
      float y = line[pos];
      combLow_[i] = y * (1.0f - damp_) + combLow_[i] * damp_;
      line[pos] = x * 0.015f + combLow_[i] * feedback_;
      pos = (pos + 1) % line.size();
      out += y;
    }
    for (size_t i = 0; i < allPasses_.size(); ++i) {
      auto& line = allPasses_[i];
      size_t& pos = allPassPos_[i];
      float buffered = line[pos];
      line[pos] = out + buffered * 0.5f;
      out = buffered - out;
      pos = (pos + 1) % line.size();
    }
    return out;
  }

 private:
  float feedback_, damp_;
  std::array<std::vector<float>, 6> combs_;
  std::array<float, 6> combLow_{};
  std::array<size_t, 6> combPos_{};
  std::array<std::vector<float>, 3> allPasses_;
  std::array<size_t, 3> allPassPos_{};
};

// Adds `fn(t)` (t in seconds from `start`) into `out` for `duration` seconds. With `wrap`, samples
// past the end fold back to the beginning: that is how the music loop stays seamless.
template <class Fn>
void Render(Samples& out, float start, float duration, Fn&& fn, bool wrap = false) {
  int first = ToSamples(start);
  int count = ToSamples(duration);
  int size = static_cast<int>(out.size());
  for (int i = 0; i < count; ++i) {
    int idx = first + i;
    if (wrap) idx %= size;
    else if (idx >= size) break;
    out[idx] += fn(static_cast<float>(i) / kRate);
  }
}

}  // namespace sfx
