/*
 * Picks the one touch that moves the scripted player on from whatever panel is showing, and tells
 * whether the play screen is covered. Each Panels method makes at most one gesture through the
 * shared finger and returns true only when it made one, so longer visits are spread over repeated
 * calls. Browse notes the sound setting before it opens a panel, and UseSettings compares against
 * that note to know when the switch is back.
 */
#include "autoplay/Panels.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/Finger.h"
#include "data/PlayerManager.h"
#include "engine/ui/Button.h"
#include "guide/GuideManager.h"
#include "guide/GuideNewPanel.h"
#include "guide/GuidePanel.h"
#include "panels/MenuPanel.h"
#include "panels/SettingsPanel.h"
#include "play/Managers.h"
#include "sdk/VideoOverlay.h"
#include "ui/UIPanelManager.h"

using namespace engine;

namespace autoplay {

namespace {

// Panels the player leaves open while playing, and the tutorial's, which it follows instead.
bool IsHud(std::string_view name) { return name == "MenuPanel" || name == "BalancePanel"; }
bool IsGuide(std::string_view name) { return name == "GuidePanel" || name == "GuideNewPanel"; }

// Matches anywhere in the name, ignoring case: "ClaimBtn" counts through "claim", and a short word
// such as "ok" also counts inside a longer one.
bool LooksLikeClose(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const char* word : {"close", "claim", "collect", "get", "ok", "continue", "later", "back"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool SomethingOver(World& world) {
  if (world.suspended()) return true;
  if (const auto* video = world.GetSystem<VideoOverlay>(); video && video->showing()) return true;
  UIPanelManager* panels = UIPanelManager::Instance();
  // With no panel manager nothing can be checked, so the screen counts as covered.
  if (!panels) return true;
  for (const auto& [name, panel] : panels->mPanels) {
    if (!panel || IsHud(name) || !panel->gameObject().activeInHierarchy()) continue;
    const auto* guide = dynamic_cast<const GuidePanel*>(panel.get());
    if (guide && guide->guide_index == GuideIndex::None) continue;
    return true;
  }
  return false;
}

// Per panel, the first pressable button with a closing name wins, else the first pressable one; if
// that pick cannot be touched, the next panel gets its turn.
bool Panels::Close() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return false;
  for (const auto& [name, panel] : panels->mPanels) {
    if (!panel || IsHud(name) || IsGuide(name) || !panel->gameObject().activeInHierarchy()) continue;
    std::vector<Button*> buttons;
    panel->gameObject().GetComponentsInChildren(buttons);
    Button* pick = nullptr;
    for (Button* b : buttons) {
      if (!b->interactable || !b->gameObject().activeInHierarchy()) continue;
      if (LooksLikeClose(b->gameObject().name)) {
        pick = b;
        break;
      }
      if (!pick) pick = b;
    }
    if (!pick) continue;
    if (const auto at = TouchPoint(&pick->gameObject(), true)) {
      finger_.Tap(*at);
      return true;
    }
  }
  return false;
}

// The intro panel comes first and, while it shows, ends the call even if its click area cannot be
// touched yet.
bool Panels::FollowGuide() {
  if (GuideNewPanel* intro = GetPanel<GuideNewPanel>(); intro && intro->gameObject().activeInHierarchy()) {
    const auto at = TouchPoint(intro->cliclArea ? &intro->cliclArea->gameObject() : nullptr, true);
    if (!at) return false;
    finger_.Tap(*at);
    return true;
  }
  // A guided step dims the board around the move it asks for; the hints after the sequence dim
  // nothing and are left to the player's own judgement.
  GuidePanel* guide = GetPanel<GuidePanel>();
  if (!guide || guide->guide_index == GuideIndex::None || Info().GetGuideIndex() > GuideManager::kLastStep) return false;
  const GuidePanel::FingerGesture& g = guide->gesture;
  if (g.slide) {
    finger_.Drag(guide->ToScreen(g.from), guide->ToScreen(g.to));
  } else {
    finger_.Tap(guide->ToScreen(g.from));
  }
  return true;
}

// As a curious player does; the rules are read a moment before they are closed.
bool Panels::Browse() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  const double now = finger_.world().time().unscaledTime;
  if (!hud || now < nextBrowse_) return false;
  engine::Button* button = browseHelp_ ? hud->btnHelp.get() : hud->btnSetting.get();
  const auto at = TouchPoint(button ? &button->gameObject() : nullptr, true);
  if (!at) return false;
  // Reached only with a touchable button, so a covered one is tried again at the next call instead
  // of four minutes later.
  nextBrowse_ = now + 240.0;
  // Must be set before browseHelp_ flips below: it still tells which panel this tap opens.
  trySound_ = !browseHelp_;
  soundAtOpen_ = Data().GetAudio();
  browseHelp_ = !browseHelp_;
  finger_.Tap(*at);
  finger_.Wait(3.0);
  return true;
}

// The sound switch is tried once and set back as it was; then the settings are closed.
bool Panels::UseSettings() {
  SettingsPanel* settings = GetPanel<SettingsPanel>();
  if (!settings || !settings->gameObject().activeInHierarchy() || !settings->btnAudio) return false;
  // With the sound on at opening, the first call taps; if that turned it off, the second sees off
  // against on and taps again, and the third returns false.
  if (!trySound_ && Data().GetAudio() == soundAtOpen_) return false;
  const auto at = TouchPoint(&settings->btnAudio->gameObject(), true);
  if (!at) return false;
  trySound_ = false;
  finger_.Tap(*at);
  finger_.Wait(0.6);
  return true;
}

}  // namespace autoplay
