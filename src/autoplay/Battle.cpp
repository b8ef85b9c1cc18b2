#include "autoplay/Battle.h"

#include "autoplay/Finger.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "panels/GoldRushPanels.h"
#include "panels/MenuPanel.h"
#include "play/Managers.h"

using namespace engine;

namespace autoplay {

namespace {

// Where the run's taps land: the middle of its lane.
constexpr glm::vec2 kGoldRushTap{360.0f, 900.0f};

}  // namespace

// The reward panel at the end of the run is an ordinary panel to close.
bool Battle::TapGoldRush() {
  GoldRushPanel* run = GetPanel<GoldRushPanel>();
  if (run && run->gameObject().activeInHierarchy()) {
    const GoldRushRewardPanel* reward = GetPanel<GoldRushRewardPanel>();
    if (reward && reward->gameObject().activeInHierarchy()) return false;
    // A panel that opened over the run (a stage's reward) is answered first.
    if (!OnTop(run->gameObject(), kGoldRushTap)) return false;
    finger_.Tap(kGoldRushTap, 0.1);
    return true;
  }
  return false;
}

bool Battle::StartGoldRush() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud || !hud->goldRush || !hud->btnGoldRush) return false;
  const auto at = TouchPoint(&hud->btnGoldRush->gameObject(), false);
  if (!at) return false;
  finger_.Tap(*at);
  return true;
}

// A finger held on the far half of the lane for a moment, sweeping across it.
bool Battle::Aim() {
  const double now = finger_.world().time().unscaledTime;
  Camera* camera = Camera::main();
  if (now < nextAim_ || !camera) return false;
  nextAim_ = now + 25.0;
  const glm::vec2 left(camera->WorldToScreenPoint(glm::vec3(-8.0f, 0.0f, -45.0f)));
  const glm::vec2 right(camera->WorldToScreenPoint(glm::vec3(8.0f, 0.0f, -45.0f)));
  finger_.Sweep(left, right);
  return true;
}

}  // namespace autoplay
