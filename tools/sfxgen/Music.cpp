// The background loop: one minute at 96 beats a minute, 24 bars in C major, stereo.
//
// Three passes over an eight-bar progression (Cmaj9 Am7 Fmaj7 G6 Cmaj9 Em7 Fmaj7 Gsus4): a warm pad of
// detuned saws under a slowly breathing low-pass, a soft sine bass and an electric-piano arpeggio in
// eighths play throughout; the second pass adds a flute-like melody and a quiet shaker, the third
// replays the melody an octave up on bells. A ping-pong delay and a room reverb glue it together.
//
// Seamless looping: every note is rendered with wrap-around, so a tail that rings past the end sounds
// at the start, and every stateful effect (filters, delay, reverb) runs over the loop twice, keeping
// only the second pass, so its state at the start is the state the end leaves behind.
#include "Clips.h"

namespace sfx {
namespace {

constexpr float kBeat = 60.0f / 96.0f;
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 24;
constexpr float kLength = kBars * kBar;  // exactly 60 s

struct Chord {
  int root;                 // bass note
  std::array<int, 4> pad;   // pad voicing
  std::array<int, 4> arp;   // arpeggio tones, low to high
};

constexpr std::array<Chord, 8> kProgression = {{
    {36, {64, 67, 71, 74}, {72, 76, 79, 83}},  // Cmaj9
    {33, {64, 67, 69, 72}, {69, 72, 76, 79}},  // Am7
    {29, {60, 64, 65, 69}, {69, 72, 76, 77}},  // Fmaj7
    {31, {62, 67, 69, 71}, {67, 71, 74, 76}},  // G6
    {36, {64, 67, 71, 74}, {72, 76, 79, 83}},  // Cmaj9
    {28, {62, 64, 67, 71}, {67, 71, 74, 76}},  // Em7
    {29, {60, 64, 65, 69}, {69, 72, 76, 77}},  // Fmaj7
    {31, {60, 62, 67, 72}, {67, 72, 74, 79}},  // Gsus4
}};

struct Note {
  float beat;    // from the start of the eight bars
  float length;  // in beats
  int midi;
};

// The melody of passes two and three (C major pentatonic over the progression).
constexpr Note kMelody[] = {
    {0, 1.5f, 76},  {1.5f, 0.5f, 74}, {2, 1, 72},  {3, 1, 67},
    {4, 2, 69},     {6, 1, 72},       {7, 1, 76},
    {8, 1.5f, 76},  {9.5f, 0.5f, 72}, {10, 2, 69},
    {12, 1, 74},    {13, 1, 76},      {14, 2, 79},
    {16, 1.5f, 79}, {17.5f, 0.5f, 76}, {18, 1, 74}, {19, 1, 72},
    {20, 2, 71},    {22, 1, 74},      {23, 1, 76},
    {24, 1, 72},    {25, 1, 69},      {26, 1, 72}, {27, 1, 76},
    {28, 3, 74},    {31, 0.5f, 72},   {31.5f, 0.5f, 74},
};

constexpr std::array<int, 8> kArpPattern = {0, 1, 2, 3, 2, 1, 2, 3};

void PadVoice(Samples& out, float start, float hz, float detuneCents, float phase) {
  Osc saw(Wave::Saw, phase), sub(Wave::Triangle, phase);
  float f = hz * std::pow(2.0f, detuneCents / 1200.0f);
  Render(out, start, kBar + 1.2f, [&](float t) {
    return (0.5f * saw.Next(f) + 0.3f * sub.Next(f * 0.5f)) * Swell(t, 0.5f, kBar - 0.5f, 1.2f);
  }, true);
}

void Pluck(Samples& out, float start, float hz, float amp) {
  Osc mod(Wave::Sine);
  float phase = 0.0f;
  Render(out, start, 1.6f, [&](float t) {
    float m = 1.3f * ExpDecay(t, 0.12f) * mod.Next(hz);
    phase += hz / kRate;
    if (phase >= 1.0f) phase -= 1.0f;
    return amp * std::sin(kTwoPi * phase + m) * Hit(t, 0.004f, 0.32f);
  }, true);
}

void Bass(Samples& out, float start, float beats, float hz) {
  Osc sine(Wave::Sine), tri(Wave::Triangle);
  float len = beats * kBeat;
  Render(out, start, len + 0.3f, [&](float t) {
    return (0.7f * sine.Next(hz) + 0.2f * tri.Next(hz * 2.0f)) * Swell(t, 0.03f, len - 0.2f, 0.5f);
  }, true);
}

void Flute(Samples& out, float start, float beats, float hz, float amp) {
  Osc sine(Wave::Sine), tri(Wave::Triangle), lfo(Wave::Sine);
  float len = beats * kBeat;
  Render(out, start, len + 0.4f, [&](float t) {
    float vibrato = 1.0f + 0.004f * std::min(t / 0.4f, 1.0f) * lfo.Next(5.0f);
    float f = hz * vibrato;
    return amp * (0.8f * sine.Next(f) + 0.12f * tri.Next(2.0f * f)) *
           Swell(t, 0.06f, std::max(len - 0.2f, 0.0f), 0.35f);
  }, true);
}

void Glock(Samples& out, float start, float hz, float amp) {
  Osc mod(Wave::Sine);
  float phase = 0.0f;
  Render(out, start, 1.8f, [&](float t) {
    float m = 1.0f * ExpDecay(t, 0.05f) * mod.Next(hz * 3.5f);
    phase += hz / kRate;
    if (phase >= 1.0f) phase -= 1.0f;
    return amp * std::sin(kTwoPi * phase + m) * Hit(t, 0.002f, 0.45f);
  }, true);
}

// Runs a stateful processor over a periodic signal twice and keeps the second pass.
template <class Fn>
void Looped(Samples& s, Fn&& fn) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < s.size(); ++i) {
      float y = fn(s[i], i);
      if (pass == 1) s[i] = y;
    }
}

}  // namespace

Clip MakeBgm() {
  const size_t n = static_cast<size_t>(ToSamples(kLength));
  Samples padL(n), padR(n), arpL(n), arpR(n), bass(n), melody(n), bells(n), shaker(n);
  Rng rng(1001);

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kProgression[bar % 8];
    const int pass = bar / 8;
    const float t0 = bar * kBar;
    for (size_t v = 0; v < c.pad.size(); ++v) {
      float hz = NoteHz(c.pad[v]);
      PadVoice(padL, t0, hz, -7.0f, 0.1f * v);
      PadVoice(padR, t0, hz, +7.0f, 0.5f + 0.1f * v);
    }
    Bass(bass, t0, 2.5f, NoteHz(c.root));
    Bass(bass, t0 + 2.5f * kBeat, 1.5f, NoteHz(c.root + (bar % 2 ? 7 : 12)));
    for (int e = 0; e < 8; ++e) {
      float at = t0 + e * kBeat * 0.5f;
      float hz = NoteHz(c.arp[kArpPattern[e]]);
      float accent = e % 2 ? 0.75f : 1.0f;
      Pluck(e % 2 ? arpR : arpL, at, hz, 0.22f * accent);
      Pluck(e % 2 ? arpL : arpR, at, hz, 0.08f * accent);
      if (pass >= 1) {
        float level = e % 2 ? 0.2f : 0.1f;  // offbeats lead, like a hand shaker
        Biquad hp(Biquad::Type::HighPass, 6500.0f, 0.7f);
        Render(shaker, at, 0.12f, [&](float t) {
          return level * hp.Process(rng.Bipolar()) * Hit(t, 0.004f, 0.025f);
        }, true);
      }
    }
  }
  for (int pass = 1; pass <= 2; ++pass) {
    float t0 = pass * 8 * kBar;
    for (const Note& note : kMelody) {
      float at = t0 + note.beat * kBeat;
      if (pass == 1) Flute(melody, at, note.length, NoteHz(note.midi), 0.5f);
      else Glock(bells, at, NoteHz(note.midi + 12), 0.4f);
    }
  }

  // The pad breathes: its low-pass cutoff swings 700–1600 Hz over ten seconds (six times a loop).
  for (Samples* pad : {&padL, &padR}) {
    Biquad lp(Biquad::Type::LowPass, 1000.0f, 0.8f);
    Looped(*pad, [&](float x, size_t i) {
      float lfo = 0.5f + 0.5f * std::sin(kTwoPi * 6.0f * static_cast<float>(i) / n);
      lp.Set(700.0f + 900.0f * lfo, 0.8f);
      return lp.Process(x);
    });
  }

  // Ping-pong delay (a dotted eighth) on the arpeggio and the lead lines: the left line takes the
  // input and the damped right echo, the right line takes the left echo.
  const size_t delay = static_cast<size_t>(ToSamples(0.75f * kBeat));
  Samples echoL(n), echoR(n);
  {
    Samples send(n);
    for (size_t i = 0; i < n; ++i)
      send[i] = 0.18f * (arpL[i] + arpR[i]) + 0.2f * (melody[i] + bells[i]);
    Samples lineL(delay), lineR(delay);
    size_t pos = 0;
    Biquad damp(Biquad::Type::LowPass, 3500.0f, 0.7f);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) {
        float outL = lineL[pos], outR = lineR[pos];
        lineL[pos] = send[i] + 0.45f * damp.Process(outR);
        lineR[pos] = outL;
        pos = (pos + 1) % delay;
        if (pass == 1) {
          echoL[i] = outL;
          echoR[i] = outR;
        }
      }
  }

  Samples left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    float mid = 0.25f * bass[i] + 0.5f * melody[i] + 0.5f * bells[i];
    left[i] = 0.18f * padL[i] + arpL[i] + mid + shaker[i] + echoL[i];
    right[i] = 0.18f * padR[i] + arpR[i] + mid + 0.8f * shaker[i] + echoR[i];
  }

  // Room reverb, slightly different on each side for width.
  Samples wetL = left, wetR = right;
  Reverb verbL(0.84f, 0.3f, 0), verbR(0.84f, 0.3f, 23);
  Looped(wetL, [&](float x, size_t) { return verbL.Process(x); });
  Looped(wetR, [&](float x, size_t) { return verbR.Process(x); });

  // A gentle high-pass keeps sub-bass and DC out of small speakers.
  Biquad hpL(Biquad::Type::HighPass, 35.0f, 0.7f), hpR(Biquad::Type::HighPass, 35.0f, 0.7f);
  for (size_t i = 0; i < n; ++i) {
    left[i] += 0.6f * wetL[i];
    right[i] += 0.6f * wetR[i];
  }
  Looped(left, [&](float x, size_t) { return hpL.Process(x); });
  Looped(right, [&](float x, size_t) { return hpR.Process(x); });
  return Clip{{std::move(left), std::move(right)}};
}

}  // namespace sfx
