#pragma once
// An off-screen display for a test world: SDL's dummy video driver and the software renderer, the
// same path headless screenshots take. Every frame is drawn and kept for the test to read.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/core/Runner.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/RenderSystem.h"
#include "harness/TestWorld.h"

namespace harness {

// SDL's video on its dummy driver, started once: it stays up for the whole test program, and
// displays of later tests reuse it. The dummy driver, not the first one SDL finds: without a
// display that is an EGL one, which hands every presented frame to a GL rasteriser for nothing.
inline bool DummyVideo() {
  static const bool video = [] {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return video;
}

class Offscreen {
 public:
  explicit Offscreen(TestWorld& w) {
    const bool video = DummyVideo();
    engine::RegisterRenderTypes();
    w->GetOrAddSystem<engine::RenderSystem>();
    display_ = &w->AddSystem<engine::Display>();
    ok_ = video && display_->Open(true, "test");
    display_->SetDrawEveryFrame(true);
    display_->SetKeepFrames(true);
  }
  bool ok() const { return ok_; }
  engine::Display& display() { return *display_; }

  // The last frame's pixel at screen point (x, y), counted from the bottom-left.
  std::array<uint8_t, 4> Pixel(int x, int y) const {
    const auto& f = display_->lastFrame();
    int row = engine::Display::kHeight - 1 - y;
    if (f.empty() || x < 0 || y < 0 || x >= engine::Display::kWidth || row < 0) return {0, 0, 0, 0};
    const uint8_t* p = &f[(static_cast<size_t>(row) * engine::Display::kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  engine::Display* display_ = nullptr;
  bool ok_ = false;
};

}  // namespace harness
