#pragma once
// The desktop's rewarded video: a full-screen sponsor card above everything, with a countdown and a
// close button, over a suspended game, as an app lies under a phone's video screen.
//
//   opening:           the game hears it lost focus (so it saves), message 100 goes out, the world
//                      is suspended from the next frame on;
//   countdown run out: message 101, and the close button reads as done;
//   closing:           message 102 with the impression, the world resumes, the game hears it
//                      regained focus.
// The game's application object delivers the messages once the game runs again, so they reach it
// after the focus gain, in the order they were sent. The countdown runs on the run's clock (real
// time at a window, the simulated frame time headless), which goes on while the game stands still.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
class Texture;
}

// How videos end. Player: the player closes it (at a window); Watch: it closes itself when the
// countdown has run out; Skip: it closes at once, unwatched; None: no video is ever available.
enum class VideoMode { Player, Watch, Skip, None };

class VideoOverlay final : public engine::EngineSystem, public engine::ScreenLayer {
 public:
  static constexpr int kMessageTag = 0;
  static constexpr int kDefaultSeconds = 15;
  static constexpr int kMaxSeconds = 600;
  // The close button, top right, in screen points (origin bottom-left): a disc a thumb finds.
  static constexpr glm::vec2 kCloseCentre{646.0f, 1206.0f};
  static constexpr float kCloseRadius = 52.0f;
  // The countdown ring, top left.
  static constexpr glm::vec2 kRingCentre{80.0f, 1206.0f};
  static constexpr float kRingRadius = 50.0f;

  // The mode of every video; unset, a window lets the player decide and a headless run, which has
  // no finger, watches to the end.
  static void SetMode(std::optional<VideoMode> mode);
  static VideoMode Mode(engine::World& world);
  static std::optional<VideoMode> ParseMode(std::string_view text);
  // The impression reported with message 102.
  static std::string ImpressionJson(const std::string& adUnit);

  ~VideoOverlay() override;

  bool showing() const { return showing_; }
  // The countdown has run out (the reward is earned).
  bool finished() const { return finished_; }
  double remaining() const;
  // Opens over the world; false, with a log line, while one is showing.
  bool Open(std::string adUnit, double seconds);
  // Closes now, watched to the end or not.
  void Close();

  void OnInput() override;
  bool RunsWhileSuspended() const override { return true; }
  void Paint(SDL_Renderer* renderer) override;

 private:
  static bool OnCloseButton(glm::vec2 p);
  void Tick(float seconds);
  void ReadTaps();
  void PaintRing(SDL_Renderer* renderer);
  void PaintProgress(SDL_Renderer* renderer);
  void PaintDigits(SDL_Renderer* renderer, int number);

  bool showing_ = false;
  bool finished_ = false;
  std::string adUnit_;
  double seconds_ = kDefaultSeconds;
  double elapsed_ = 0.0;
  float volumeBefore_ = 1.0f;
  int pressFinger_ = -1;  // the finger that went down on the close button
  int digitsShown_ = -1;
  std::shared_ptr<engine::Texture> digits_;
};
