#pragma once
// The logical frame every coordinate on screen refers to: 720 × 1280 pixels, portrait, with the
// origin at the bottom-left corner and y up.
#include <cmath>

namespace engine {

struct Screen {
  static constexpr int width = 720;
  static constexpr int height = 1280;
};

// Where the frame lies in an output (a window, fullscreen or not) of w × h pixels: scaled to fit
// whole and centred, with bars on the other two sides. The same place as the renderer's logical
// size gives it, so a point on the output maps to the frame pixel drawn under it.
struct ScreenFit {
  float x = 0.0f, y = 0.0f;  // the frame's top-left corner in the output, from its top-left
  float scale = 1.0f;        // output pixels per frame pixel
  bool letterboxed = false;  // bars show beside or above and below the frame

  static ScreenFit Of(int w, int h) {
    ScreenFit f;
    if (w <= 0 || h <= 0) return f;
    const float want = static_cast<float>(Screen::width) / Screen::height, real = static_cast<float>(w) / h;
    if (std::fabs(want - real) < 0.0001f) {
      f.scale = static_cast<float>(w) / Screen::width;
    } else if (want > real) {
      f.scale = static_cast<float>(w) / Screen::width;
      f.y = static_cast<float>((h - static_cast<int>(std::floor(Screen::height * f.scale))) / 2);
    } else {
      f.scale = static_cast<float>(h) / Screen::height;
      f.x = static_cast<float>((w - static_cast<int>(std::floor(Screen::width * f.scale))) / 2);
    }
    f.letterboxed = f.x > 0.0f || f.y > 0.0f;
    return f;
  }
  // An output point (from the top-left) in frame pixels (from the bottom-left, y up).
  float FrameX(float outputX) const { return (outputX - x) / scale; }
  float FrameY(float outputY) const { return Screen::height - (outputY - y) / scale; }
};

}  // namespace engine
