/*
 * Turns progress into eased progress through a single table that pairs each curve's enum value
 * with its name and a plain function pointer. EaseValue settles the two ends itself and asks the
 * table only for progress strictly between them. The name lookups scan the same table in either
 * direction, so a new curve needs an enum value and one row here. Nothing is changed after
 * start-up; the functions keep no state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstdint>
#include <iterator>
// tweeny needs <cstdint> first.
#include <tweeny/easing.h>

namespace engine {

namespace {

using Curve = float (*)(float);

// The argument is used only for its type, whose static run does the work. The lambda captures
// nothing, which is what lets it convert to a Curve pointer.
template <class C>
constexpr Curve Penner(const C&) {
  return [](float t) { return C::template run<float>(t, 0.0f, 1.0f); };
}

// Flashes: the value jumps between start and end `kFlashes` times, ending at the end. Linear
// segments; In grows the flashes towards the end, Out lets them settle, InOut does both.
constexpr int kFlashes = 2;

// Three straight segments for two flashes: up, down, up. At t = 0.5 the phase is 1.5, in the
// falling segment, giving 0.5. At t = 1 the phase is 3, an odd segment with f = 0, so the result
// is 1.
float Triangle(float t) {
  const float phase = t * (2 * kFlashes - 1);
  const float k = std::floor(phase);
  const float f = phase - k;
  return (static_cast<int>(k) % 2 == 0) ? f : 1.0f - f;
}
float FlashCurve(float t) { return Triangle(t); }
float InFlashCurve(float t) { return Triangle(t) * t; }
// Mirrors the In form, scaling the distance from 1 instead of from 0. At t = 2/3 the triangle is
// back at 0, yet the result is 2/3, so the dips grow shallower.
float OutFlashCurve(float t) { return 1.0f - (1.0f - Triangle(t)) * (1.0f - t); }
float InOutFlashCurve(float t) {
  return t < 0.5f ? InFlashCurve(t * 2) * 0.5f : 0.5f + OutFlashCurve(t * 2 - 1) * 0.5f;
}

struct Entry {
  Ease ease;
  std::string_view name;
  Curve curve;
};

using E = tweeny::easing;
// The one list of curves: the name a caller writes and the function behind it.
const Entry kCurves[] = {
    {Ease::Linear, "Linear", Penner(E::linear)},
    {Ease::InSine, "InSine", Penner(E::sinusoidalIn)},
    {Ease::OutSine, "OutSine", Penner(E::sinusoidalOut)},
    {Ease::InOutSine, "InOutSine", Penner(E::sinusoidalInOut)},
    {Ease::InQuad, "InQuad", Penner(E::quadraticIn)},
    {Ease::OutQuad, "OutQuad", Penner(E::quadraticOut)},
    {Ease::InOutQuad, "InOutQuad", Penner(E::quadraticInOut)},
    {Ease::InCubic, "InCubic", Penner(E::cubicIn)},
    {Ease::OutCubic, "OutCubic", Penner(E::cubicOut)},
    {Ease::InOutCubic, "InOutCubic", Penner(E::cubicInOut)},
    {Ease::InQuart, "InQuart", Penner(E::quarticIn)},
    {Ease::OutQuart, "OutQuart", Penner(E::quarticOut)},
    {Ease::InOutQuart, "InOutQuart", Penner(E::quarticInOut)},
    {Ease::InQuint, "InQuint", Penner(E::quinticIn)},
    {Ease::OutQuint, "OutQuint", Penner(E::quinticOut)},
    {Ease::InOutQuint, "InOutQuint", Penner(E::quinticInOut)},
    {Ease::InExpo, "InExpo", Penner(E::exponentialIn)},
    {Ease::OutExpo, "OutExpo", Penner(E::exponentialOut)},
    {Ease::InOutExpo, "InOutExpo", Penner(E::exponentialInOut)},
    {Ease::InCirc, "InCirc", Penner(E::circularIn)},
    {Ease::OutCirc, "OutCirc", Penner(E::circularOut)},
    {Ease::InOutCirc, "InOutCirc", Penner(E::circularInOut)},
    {Ease::InElastic, "InElastic", Penner(E::elasticIn)},
    {Ease::OutElastic, "OutElastic", Penner(E::elasticOut)},
    {Ease::InOutElastic, "InOutElastic", Penner(E::elasticInOut)},
    {Ease::InBack, "InBack", Penner(E::backIn)},
    {Ease::OutBack, "OutBack", Penner(E::backOut)},
    {Ease::InOutBack, "InOutBack", Penner(E::backInOut)},
    {Ease::InBounce, "InBounce", Penner(E::bounceIn)},
    {Ease::OutBounce, "OutBounce", Penner(E::bounceOut)},
    {Ease::InOutBounce, "InOutBounce", Penner(E::bounceInOut)},
    {Ease::Flash, "Flash", FlashCurve},
    {Ease::InFlash, "InFlash", InFlashCurve},
    {Ease::OutFlash, "OutFlash", OutFlashCurve},
    {Ease::InOutFlash, "InOutFlash", InOutFlashCurve},
};

// Unset has no row, so it gives null here; callers choose their own fallback.
const Entry* Find(Ease ease) {
  for (const Entry& e : kCurves) {
    if (e.ease == ease) return &e;
  }
  return nullptr;
}

}  // namespace

// The ends are returned before the lookup, so rounding inside a curve can't leave a finished tween
// slightly off its target.
float EaseValue(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const Entry* e = Find(ease == Ease::Unset ? kDefaultEase : ease);
  return e ? e->curve(t) : t;
}

// The match is exact, including case. "Unset" is not a row, so it gives nullopt too.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const Entry& e : kCurves) {
    if (e.name == name) return e.ease;
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const Entry* e = Find(ease);
  return e ? e->name : std::string_view("Unset");
}

}  // namespace engine
