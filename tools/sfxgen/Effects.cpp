// The short effects. Each recipe says in a line how it is built; levels are set afterwards by the
// mastering step in main.cpp, so amplitudes here only balance the layers of one clip.
#include "Clips.h"

namespace sfx {
namespace {

using BQ = Biquad::Type;

Samples Blank(float seconds) { return Samples(static_cast<size_t>(ToSamples(seconds)), 0.0f); }
Clip Mono(Samples s) { return Clip{{std::move(s)}}; }

// A low sine whose pitch falls: the body of every impact.
void Thump(Samples& out, float start, float fromHz, float toHz, float tau, float amp) {
  Osc osc(Wave::Sine);
  Render(out, start, 6 * tau, [&](float t) {
    return amp * osc.Next(Glide(t, fromHz, toHz, 2 * tau)) * Hit(t, 0.002f, tau);
  });
}

// Noise through a band-pass whose centre glides from `fromHz` to `toHz`.
void NoiseBurst(Samples& out, Rng& rng, float start, float fromHz, float toHz, float q, float tau,
                float amp) {
  Biquad bp(BQ::BandPass, fromHz, q);
  Render(out, start, 6 * tau, [&](float t) {
    bp.Set(Glide(t, fromHz, toHz, 3 * tau), q);
    return amp * bp.Process(rng.Bipolar()) * Hit(t, 0.001f, tau);
  });
}

// Two-operator FM: a modulator at `ratio` times the pitch whose depth fades faster than the tone,
// so the note starts bright and mellows, like a small bell or a glockenspiel.
void Bell(Samples& out, float start, float hz, float tau, float amp, float ratio = 3.5f,
          float index = 2.0f) {
  Osc mod(Wave::Sine);
  float phase = 0.0f;
  Render(out, start, 6 * tau, [&](float t) {
    float m = index * ExpDecay(t, tau * 0.4f) * mod.Next(hz * ratio);
    phase += hz / kRate;
    if (phase >= 1.0f) phase -= 1.0f;
    return amp * std::sin(kTwoPi * phase + m) * Hit(t, 0.003f, tau);
  });
}

// Inharmonic partials of struck metal (a bin lid, a lock bolt).
void Clank(Samples& out, float start, float baseHz, float tau, float amp) {
  static constexpr std::array<float, 4> kRatios = {1.0f, 2.32f, 3.71f, 5.13f};
  for (size_t i = 0; i < kRatios.size(); ++i) {
    Osc osc(Wave::Sine, 0.13f * static_cast<float>(i));
    float partialTau = tau / (1.0f + 0.6f * static_cast<float>(i));
    float partialAmp = amp / (1.0f + static_cast<float>(i));
    Render(out, start, 6 * partialTau, [&](float t) {
      return partialAmp * osc.Next(baseHz * kRatios[i]) * Hit(t, 0.0005f, partialTau);
    });
  }
}

void Room(Samples& s, float wet, float size = 0.72f) {
  Reverb verb(size, 0.4f);
  for (float& x : s) x += wet * verb.Process(x);
}

}  // namespace

// Turret shot: a pulse wave diving 760→170 Hz under a noise click and a soft low thump; short and
// round because it repeats many times a second.
Clip MakeShoot1() {
  Samples s = Blank(0.16f);
  Rng rng(101);
  Osc pulse(Wave::Pulse25);
  Biquad lp(BQ::LowPass, 2600.0f, 0.8f);
  Render(s, 0.0f, 0.16f, [&](float t) {
    return 0.5f * lp.Process(pulse.Next(Glide(t, 760.0f, 170.0f, 0.09f))) * Hit(t, 0.002f, 0.03f);
  });
  NoiseBurst(s, rng, 0.0f, 3200.0f, 1500.0f, 0.9f, 0.008f, 0.8f);
  Thump(s, 0.0f, 130.0f, 65.0f, 0.03f, 0.6f);
  return Mono(std::move(s));
}

// Second shot: a brighter saw "pew" 1100→320 Hz through a low-pass that closes with it.
Clip MakeShoot2() {
  Samples s = Blank(0.14f);
  Rng rng(102);
  Osc saw(Wave::Saw);
  Biquad lp(BQ::LowPass, 4000.0f, 1.0f);
  Render(s, 0.0f, 0.14f, [&](float t) {
    float hz = Glide(t, 1100.0f, 320.0f, 0.08f);
    lp.Set(hz * 3.0f, 1.0f);
    return 0.45f * lp.Process(saw.Next(hz)) * Hit(t, 0.002f, 0.028f);
  });
  NoiseBurst(s, rng, 0.0f, 4200.0f, 2200.0f, 1.0f, 0.006f, 0.4f);
  Thump(s, 0.0f, 150.0f, 80.0f, 0.025f, 0.45f);
  return Mono(std::move(s));
}

// Bullet on brick: a dull thud (180→90 Hz) with a noise smack whose band falls 3.5 kHz→700 Hz.
Clip MakeBulletHit1() {
  Samples s = Blank(0.13f);
  Rng rng(201);
  Thump(s, 0.0f, 180.0f, 90.0f, 0.035f, 0.8f);
  NoiseBurst(s, rng, 0.0f, 3500.0f, 700.0f, 0.7f, 0.02f, 1.0f);
  return Mono(std::move(s));
}

// Second hit: a hollow "tock" — a 430 Hz tone and a resonant 1.6 kHz noise knock.
Clip MakeBulletHit2() {
  Samples s = Blank(0.12f);
  Rng rng(202);
  Osc tone(Wave::Sine);
  Render(s, 0.0f, 0.12f, [&](float t) {
    return 0.7f * tone.Next(Glide(t, 470.0f, 400.0f, 0.05f)) * Hit(t, 0.001f, 0.022f);
  });
  NoiseBurst(s, rng, 0.0f, 1600.0f, 1400.0f, 4.0f, 0.018f, 1.6f);
  Thump(s, 0.0f, 160.0f, 110.0f, 0.02f, 0.4f);
  return Mono(std::move(s));
}

// Brick breaks: a low thump, a noise crunch whose band falls 5 kHz→500 Hz, and a scatter of small
// debris ticks at random pitches over the next quarter second.
Clip MakeBrickDestroy() {
  Samples s = Blank(0.42f);
  Rng rng(301);
  Thump(s, 0.0f, 150.0f, 50.0f, 0.07f, 0.9f);
  NoiseBurst(s, rng, 0.0f, 5000.0f, 500.0f, 0.6f, 0.06f, 1.2f);
  for (int i = 0; i < 9; ++i) {
    float at = 0.03f + 0.26f * rng.Uniform() * rng.Uniform();  // denser early, like falling pieces
    float hz = rng.Range(1800.0f, 5200.0f);
    NoiseBurst(s, rng, at, hz, hz * 0.8f, 5.0f, 0.006f, rng.Range(1.0f, 2.0f) * (1.0f - at * 2.0f));
  }
  return Mono(std::move(s));
}

// Every brick swept away: a noise whoosh whose band rises 300 Hz→4 kHz, with a rising four-note
// bell run (C6 E6 G6 C7) riding on top and a little room.
Clip MakeBrickReclaimAll() {
  Samples s = Blank(0.95f);
  Rng rng(401);
  Biquad bp(BQ::BandPass, 300.0f, 1.2f);
  Render(s, 0.0f, 0.6f, [&](float t) {
    bp.Set(Glide(t, 300.0f, 4000.0f, 0.55f), 1.2f);
    return 1.4f * bp.Process(rng.Bipolar()) * Swell(t, 0.25f, 0.05f, 0.3f);
  });
  static constexpr std::array<int, 4> kRun = {84, 88, 91, 96};
  for (size_t i = 0; i < kRun.size(); ++i)
    Bell(s, 0.12f + 0.08f * static_cast<float>(i), NoteHz(kRun[i]), 0.12f, 0.22f, 2.0f, 1.2f);
  Room(s, 0.35f);
  return Mono(std::move(s));
}

// Tank into the recycling bin: a soft thud, a crumple of grainy filtered noise, then the lid's
// metallic clank.
Clip MakeTrash() {
  Samples s = Blank(0.5f);
  Rng rng(501);
  Thump(s, 0.0f, 95.0f, 45.0f, 0.08f, 0.9f);
  Biquad lp(BQ::LowPass, 2200.0f, 0.7f);
  float grain = 0.0f;
  Render(s, 0.0f, 0.26f, [&](float t) {
    if (rng.Uniform() < 0.004f) grain = rng.Range(0.5f, 1.0f);  // random crackles
    grain *= 0.9985f;
    return 0.9f * lp.Process(rng.Bipolar()) * grain * Swell(t, 0.01f, 0.15f, 0.1f);
  });
  Clank(s, 0.16f, 520.0f, 0.09f, 0.5f);
  return Mono(std::move(s));
}

// Two tanks become one: a quick upward bell arpeggio G5 C6 E6 G6 and a soft high shimmer, in a
// small room.
Clip MakeMergeSuccess() {
  Samples s = Blank(0.75f);
  static constexpr std::array<int, 4> kArp = {79, 84, 88, 91};
  for (size_t i = 0; i < kArp.size(); ++i)
    Bell(s, 0.055f * static_cast<float>(i), NoteHz(kArp[i]), 0.16f, 0.3f, 2.0f, 1.5f);
  Osc shimmer(Wave::Sine);
  Render(s, 0.17f, 0.5f, [&](float t) {
    float tremolo = 0.6f + 0.4f * std::sin(kTwoPi * 14.0f * t);
    return 0.08f * shimmer.Next(NoteHz(103)) * tremolo * Hit(t, 0.02f, 0.12f);
  });
  Room(s, 0.3f);
  return Mono(std::move(s));
}

// Safe box opens: two lock clicks, the door's low clank, then a sparkling Cmaj7 bell chord with
// random high glints.
Clip MakeSafeBox() {
  Samples s = Blank(1.1f);
  Rng rng(601);
  NoiseBurst(s, rng, 0.0f, 2600.0f, 2400.0f, 3.0f, 0.006f, 2.0f);
  Clank(s, 0.0f, 1900.0f, 0.02f, 0.25f);
  NoiseBurst(s, rng, 0.09f, 2200.0f, 2000.0f, 3.0f, 0.006f, 2.0f);
  Clank(s, 0.09f, 1600.0f, 0.02f, 0.25f);
  Thump(s, 0.16f, 110.0f, 60.0f, 0.06f, 0.7f);
  Clank(s, 0.16f, 240.0f, 0.12f, 0.35f);
  static constexpr std::array<int, 4> kChord = {84, 88, 91, 95};
  for (size_t i = 0; i < kChord.size(); ++i)
    Bell(s, 0.24f + 0.02f * static_cast<float>(i), NoteHz(kChord[i]), 0.22f, 0.16f, 2.0f, 1.2f);
  for (int i = 0; i < 7; ++i)
    Bell(s, rng.Range(0.3f, 0.7f), rng.Range(3000.0f, 5000.0f), 0.04f, 0.06f, 1.41f, 1.0f);
  Room(s, 0.35f);
  return Mono(std::move(s));
}

// Gift box opens: an upward "pop" chirp (300→900 Hz) with a puff of noise, then E6 and A6 bells.
Clip MakeOpenBox() {
  Samples s = Blank(0.55f);
  Rng rng(701);
  Osc chirp(Wave::Sine);
  Render(s, 0.0f, 0.1f, [&](float t) {
    return 0.8f * chirp.Next(Glide(t, 300.0f, 900.0f, 0.04f)) * Hit(t, 0.002f, 0.025f);
  });
  NoiseBurst(s, rng, 0.0f, 1200.0f, 3000.0f, 0.8f, 0.02f, 0.6f);
  Bell(s, 0.06f, NoteHz(88), 0.12f, 0.3f, 2.0f, 1.4f);
  Bell(s, 0.14f, NoteHz(93), 0.16f, 0.3f, 2.0f, 1.4f);
  Room(s, 0.25f);
  return Mono(std::move(s));
}

// Buff starts: a power-up riser — a square wave gliding 220→880 Hz, gated at 22 Hz, through a
// low-pass that opens from 900 Hz to 5 kHz as it swells.
Clip MakeBuffPre() {
  Samples s = Blank(0.52f);
  Osc sq(Wave::Square), sub(Wave::Triangle);
  Biquad lp(BQ::LowPass, 900.0f, 1.2f);
  Render(s, 0.0f, 0.5f, [&](float t) {
    float hz = Glide(t, 220.0f, 880.0f, 0.42f);
    lp.Set(Glide(t, 900.0f, 5000.0f, 0.42f), 1.2f);
    float gate = 0.55f + 0.45f * std::sin(kTwoPi * 22.0f * t);
    float v = 0.4f * lp.Process(sq.Next(hz)) + 0.3f * sub.Next(hz * 0.5f);
    return v * gate * Swell(t, 0.3f, 0.12f, 0.08f);
  });
  return Mono(std::move(s));
}

// Buff banner leaves: a falling noise whoosh and three descending bells G6 E6 C6.
Clip MakeBuffEnd() {
  Samples s = Blank(0.55f);
  Rng rng(801);
  Biquad bp(BQ::BandPass, 3000.0f, 1.0f);
  Render(s, 0.0f, 0.3f, [&](float t) {
    bp.Set(Glide(t, 3000.0f, 500.0f, 0.3f), 1.0f);
    return 0.9f * bp.Process(rng.Bipolar()) * Swell(t, 0.06f, 0.04f, 0.2f);
  });
  static constexpr std::array<int, 3> kFall = {91, 88, 84};
  for (size_t i = 0; i < kFall.size(); ++i)
    Bell(s, 0.04f + 0.06f * static_cast<float>(i), NoteHz(kFall[i]), 0.12f, 0.3f, 2.0f, 1.3f);
  Room(s, 0.25f);
  return Mono(std::move(s));
}

// Cash coin: the classic two-note pickup, B5 then E6 on a softened pulse wave.
Clip MakeCollectCoin() {
  Samples s = Blank(0.36f);
  Osc pulse(Wave::Pulse25), sine(Wave::Sine);
  Biquad lp(BQ::LowPass, 5000.0f, 0.7f);
  Render(s, 0.0f, 0.36f, [&](float t) {
    bool second = t >= 0.065f;
    float hz = second ? NoteHz(88) : NoteHz(83);
    // The second note takes over at the level the first reached, so the switch does not click.
    float env = second ? 0.88f * ExpDecay(t - 0.065f, 0.09f) : Hit(t, 0.002f, 0.5f);
    return env * (0.3f * lp.Process(pulse.Next(hz)) + 0.3f * sine.Next(hz));
  });
  return Mono(std::move(s));
}

// Gold: a jingle of three quick metal rings at random bright pitches over a E6–B6 bell pair.
Clip MakeCollectGold() {
  Samples s = Blank(0.5f);
  Rng rng(902);
  for (int i = 0; i < 3; ++i)
    Clank(s, 0.045f * static_cast<float>(i), rng.Range(2300.0f, 3300.0f), 0.05f, 0.25f);
  Bell(s, 0.0f, NoteHz(88), 0.14f, 0.3f, 2.0f, 1.2f);
  Bell(s, 0.07f, NoteHz(95), 0.16f, 0.3f, 2.0f, 1.2f);
  Room(s, 0.2f);
  return Mono(std::move(s));
}

}  // namespace sfx
