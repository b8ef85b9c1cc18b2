#pragma once
// Easing curves by name. The textbook curves come from tweeny; the flash curves are our own.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // the tween takes the default curve
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

// The curve of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress t in [0, 1] → eased progress; exactly 0 at t ≤ 0 and 1 at t ≥ 1 (Back and Elastic overshoot
// in between).
float EaseValue(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
