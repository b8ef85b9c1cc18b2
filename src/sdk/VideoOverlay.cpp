#include "sdk/VideoOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture.h"
#include "sdk/NativeActions.h"
#include "sdk/NativeMessages.h"

namespace {

constexpr const char* kCardSprite = "UI/Video/sponsor";
constexpr const char* kCloseSprite = "UI/Video/close";
constexpr const char* kDoneSprite = "UI/Video/done";
constexpr float kPi = 3.14159265f;

std::optional<VideoMode>& ConfiguredMode() {
  static std::optional<VideoMode> mode;
  return mode;
}

// Screen points (origin bottom-left) to the renderer's pixels (origin top-left).
SDL_FPoint ToPixels(glm::vec2 p) { return {p.x, static_cast<float>(engine::Screen::height) - p.y}; }

// Flips the centre first, then measures from the top-left corner. On a screen 1280 high, a centre
// at y 1206 with radius 52 becomes pixel y 74, and the square runs from 22 to 126.
SDL_FRect Square(glm::vec2 centre, float radius) {
  SDL_FPoint c = ToPixels(centre);
  return {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
}

void CopySprite(SDL_Renderer* renderer, const engine::Sprite& sprite, const SDL_FRect& dst) {
  engine::Texture* texture = sprite.texture();
  SDL_Texture* t = texture ? texture->Upload(renderer) : nullptr;
  if (!t) return;
  const engine::SpriteData* d = sprite.data();
  SDL_Rect src{d->x, d->y, d->width, d->height};
  // Colour and alpha modulation stay on an SDL texture between draws, so both are reset in case
  // another user of it left a tint.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderCopyF(renderer, t, &src, &dst);
}

// A band between two radii from the top, clockwise, over `fraction` of the turn.
void Arc(SDL_Renderer* renderer, SDL_FPoint c, float inner, float outer, float fraction, SDL_Color colour) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction <= 0.0f) return;
  // A full turn gets 64 pieces and a quarter 16; a sliver still gets two.
  const int segments = std::max(2, static_cast<int>(std::ceil(64 * fraction)));
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(static_cast<size_t>(segments + 1) * 2);
  idx.reserve(static_cast<size_t>(segments) * 6);
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * fraction * static_cast<float>(i) / static_cast<float>(segments);
    // Pixel y grows downwards, so the minus sign makes angle 0 point up and growing angles turn
    // clockwise.
    float sx = std::sin(a), sy = -std::cos(a);
    v.push_back({{c.x + sx * inner, c.y + sy * inner}, colour, {0, 0}});
    v.push_back({{c.x + sx * outer, c.y + sy * outer}, colour, {0, 0}});
    if (i > 0) {
      int b = (i - 1) * 2;
      // Each step adds an inner and an outer vertex, and two triangles join them to the previous
      // pair. For i = 1 these are 0, 1, 3 and 0, 3, 2.
      idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace

void VideoOverlay::SetMode(std::optional<VideoMode> mode) { ConfiguredMode() = mode; }

VideoMode VideoOverlay::Mode(engine::World& world) {
  if (ConfiguredMode()) return *ConfiguredMode();
  return world.app().isHeadless ? VideoMode::Watch : VideoMode::Player;
}

std::optional<VideoMode> VideoOverlay::ParseMode(std::string_view text) {
  if (text == "watch") return VideoMode::Watch;
  if (text == "skip") return VideoMode::Skip;
  if (text == "none") return VideoMode::None;
  // Other text, "player" included, gives no mode; passing that on to SetMode restores the choice
  // by window or headless run.
  return std::nullopt;
}

std::string VideoOverlay::ImpressionJson(const std::string& adUnit) {
  nlohmann::ordered_json j{{"network_name", "desktop"},
                           {"network_placement_id", adUnit},
                           {"adgroup_name", "desktop"},
                           {"publisher_revenue", 0}};
  // An ad unit with broken bytes must not cost the player the close message.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

VideoOverlay::~VideoOverlay() {
  // The layer must leave the render system before this object dies, or a later frame would paint a
  // destroyed overlay.
  if (auto* rs = world().GetSystem<engine::RenderSystem>()) rs->RemoveScreenLayer(*this);
}

// The last tick may overshoot the length, so the difference is held at zero.
double VideoOverlay::remaining() const { return showing_ ? std::max(0.0, seconds_ - elapsed_) : 0.0; }

bool VideoOverlay::Open(std::string adUnit, double seconds) {
  if (showing_) {
    engine::Log::Warn("A rewarded video is already showing; the request for ad unit {} is ignored", adUnit);
    return false;
  }
  showing_ = true;
  finished_ = false;
  adUnit_ = std::move(adUnit);
  seconds_ = seconds;
  elapsed_ = 0.0;
  // Forgets a finger from an earlier video, so that its lifting cannot close this one.
  pressFinger_ = -1;
  engine::Log::Info("Rewarded video opened for ad unit {} ({} s)", adUnit_, seconds_);
  // The game's sound holds its breath under the video, as on a phone; the game's own handling of
  // the messages comes after and has the last word.
  if (auto* audio = world().GetSystem<engine::AudioSystem>()) {
    // Must be read before the muting, since Close puts this value back.
    volumeBefore_ = audio->masterVolume();
    audio->SetMasterVolume(0.0f);
  }
  // Lost focus first, so the game has saved before the video starts.
  world().ReportFocus(false);
  NativeMessages::Send(kMessageTag, "", NativeActions::ACTION_VOID_CALLBACK_VIDEO_START);
  world().SetSuspended(true);
  if (auto* rs = world().GetSystem<engine::RenderSystem>()) rs->AddScreenLayer(*this);
  return true;
}

void VideoOverlay::Close() {
  if (!showing_) return;
  // Cleared first, so a second Close sends no second message. The finished flag stays as it is
  // until the next Open, so it can still be asked after closing.
  showing_ = false;
  pressFinger_ = -1;
  engine::Log::Info("Rewarded video closed for ad unit {} ({})", adUnit_, finished_ ? "watched" : "not watched to the end");
  // Sent whether or not the video was watched; only the separate reward message tells the two
  // apart.
  NativeMessages::Send(kMessageTag, ImpressionJson(adUnit_), NativeActions::ACTION_VOID_CALLBACK_VIDEO_CLOSE);
  if (auto* rs = world().GetSystem<engine::RenderSystem>()) rs->RemoveScreenLayer(*this);
  if (auto* audio = world().GetSystem<engine::AudioSystem>()) audio->SetMasterVolume(volumeBefore_);
  world().SetSuspended(false);
  world().ReportFocus(true);
}

bool VideoOverlay::OnCloseButton(glm::vec2 p) {
  // A little beyond the drawn disc: a finger is broader than its centre.
  const float reach = kCloseRadius + 16.0f;
  glm::vec2 d = p - kCloseCentre;
  // Compares squares, which spares a root. The reach is 52 + 16 = 68: a tap 54 right of and 34
  // above the centre gives 2916 + 1156 = 4072, within 4624, although it lies outside the drawn
  // disc.
  return d.x * d.x + d.y * d.y <= reach * reach;
}

void VideoOverlay::OnInput() {
  if (!showing_) return;
  // A render system that came after the opening still gets the card on top.
  if (auto* rs = world().GetSystem<engine::RenderSystem>()) rs->AddScreenLayer(*this);
  const VideoMode mode = Mode(world());
  // These modes close here rather than in Open, so the start message is already queued before the
  // close message. The clock is not advanced on this path, so it earns no reward.
  if (mode == VideoMode::Skip || mode == VideoMode::None) {
    Close();
    return;
  }
  // Taps come before the clock: a close in the very frame that would have ended the countdown
  // counts as unwatched.
  ReadTaps();
  // A tap may just have closed the video; ticking on could queue a reward after its close message.
  if (!showing_) return;
  // A video sent to the background with the app waits there, as a phone's does.
  if (!world().app().isPaused) Tick(world().time().runDeltaTime);
  // Runs in the same frame as the tick that finished the video, so the reward message goes out
  // just before the close message.
  if (finished_ && mode == VideoMode::Watch) Close();
}

void VideoOverlay::Tick(float seconds) {
  // Stops the clock at the end and keeps the reward to one message per opening.
  if (finished_) return;
  elapsed_ += seconds;
  // Summed frame times can land a hair under the length; the tolerance keeps that from costing one
  // more frame.
  if (elapsed_ + 1e-9 < seconds_) return;
  finished_ = true;
  engine::Log::Info("Rewarded video for ad unit {} watched to the end", adUnit_);
  NativeMessages::Send(kMessageTag, "", NativeActions::ACTION_VOID_CALLBACK_VIDEO_REWARD);
}

void VideoOverlay::ReadTaps() {
  auto* input = world().GetSystem<engine::InputSystem>();
  if (!input) return;
  input->Update();
  for (int i = 0; i < input->touchCount(); ++i) {
    const engine::Touch t = input->GetTouch(i);
    if (t.phase == engine::TouchPhase::Began) {
      // A later finger that goes down on the button takes over the press from an earlier one.
      if (OnCloseButton(t.position)) pressFinger_ = t.fingerId;
    } else if (t.fingerId == pressFinger_ && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)) {
      // The press is over either way, but a cancelled touch closes nothing.
      pressFinger_ = -1;
      // Like any button: a press that slides off closes nothing.
      if (t.phase == engine::TouchPhase::Ended && OnCloseButton(t.position)) {
        Close();
        // The video is over, so the remaining touches of this frame are left alone.
        return;
      }
    }
  }
}

void VideoOverlay::Paint(SDL_Renderer* renderer) {
  if (!showing_) return;
  const SDL_FRect full{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  // The frozen game shows only as a dark edge while the card loads; a missing card keeps that.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 20, 22, 34, 235);
  SDL_RenderFillRectF(renderer, &full);
  if (engine::Sprite card = engine::Resources::LoadSprite(kCardSprite)) CopySprite(renderer, card, full);
  // Once finished, the ring and its number disappear and the button switches to the done sprite.
  if (!finished_) PaintRing(renderer);
  PaintProgress(renderer);
  engine::Sprite button = engine::Resources::LoadSprite(finished_ ? kDoneSprite : kCloseSprite);
  if (button) CopySprite(renderer, button, Square(kCloseCentre, kCloseRadius));
}

void VideoOverlay::PaintRing(SDL_Renderer* renderer) {
  const SDL_FPoint c = ToPixels(kRingCentre);
  Arc(renderer, c, 0.0f, kRingRadius, 1.0f, {43, 45, 66, 255});
  // Draws the whole track first, a band from radius 40 to 48 on the dark disc; the bright part for
  // the time left then covers its share.
  Arc(renderer, c, kRingRadius - 10.0f, kRingRadius - 2.0f, 1.0f, {79, 91, 112, 255});
  // With 10 of 15 seconds left, two thirds of the ring stay bright. The check avoids dividing by a
  // zero length.
  const float left = seconds_ > 0 ? static_cast<float>(remaining() / seconds_) : 0.0f;
  Arc(renderer, c, kRingRadius - 10.0f, kRingRadius - 2.0f, left, {255, 203, 47, 255});
  // Rounds up, so 14.2 seconds show as 15 and the number reaches 0 only at the end. The small
  // subtraction stops rounding noise just above 14 from showing as 15.
  PaintDigits(renderer, static_cast<int>(std::ceil(remaining() - 1e-9)));
}

void VideoOverlay::PaintProgress(SDL_Renderer* renderer) {
  // In the card's groove, along the bottom: how much of the video has played.
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  // Given as shares of the screen to follow the stretched card: on 1000 by 1000 pixels it starts
  // at 200, 900 and measures 600 by 22.
  const SDL_FRect groove{w * 0.2f, h * 0.9f, w * 0.6f, h * 0.022f};
  // A video without length counts as fully played.
  const float played = seconds_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / seconds_)) : 1.0f;
  SDL_SetRenderDrawColor(renderer, 79, 91, 112, 255);
  SDL_RenderFillRectF(renderer, &groove);
  SDL_FRect bar = groove;
  bar.w *= played;
  SDL_SetRenderDrawColor(renderer, 255, 203, 47, 255);
  if (bar.w > 0) SDL_RenderFillRectF(renderer, &bar);
}

void VideoOverlay::PaintDigits(SDL_Renderer* renderer, int number) {
  if (number <= 0 || !engine::Fonts::Available()) return;
  // Text is rendered again only when the number changes, about once a second rather than every
  // frame; an empty texture is tried again.
  if (number != digitsShown_ || !digits_) {
    engine::TextSettings s;
    s.fontSize = 44;
    s.style = engine::FontStyle::Bold;
    s.hAlign = 1;
    digits_ = engine::Fonts::Render(std::to_string(number), s);
    digitsShown_ = number;
  }
  SDL_Texture* t = digits_ ? digits_->Upload(renderer) : nullptr;
  if (!t) return;
  const SDL_FPoint c = ToPixels(kRingCentre);
  const float w = static_cast<float>(digits_->width()), h = static_cast<float>(digits_->height());
  // Centres the text by its own size, so one and two digits both sit in the middle of the ring.
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderCopyF(renderer, t, nullptr, &dst);
}
