#pragma once
// The logical frame every coordinate on screen refers to: 720 × 1280 pixels, portrait, with the
// origin at the bottom-left corner and y up.
namespace engine {

struct Screen {
  static constexpr int width = 720;
  static constexpr int height = 1280;
};

}  // namespace engine
