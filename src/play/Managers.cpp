/*
 * Reaches the running game's managers and remembers which scene controllers were reported absent.
 * The panel helpers go through Panels() and users of the pools through Factory(); both hand their
 * pointer to ReportAbsence, which keeps one shared list of names, so a call repeated every frame
 * logs a missing manager once.
 */
#include "play/Managers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "play/GameController.h"
#include "pool/GameFactory.h"

namespace {
// Names reported missing in the current world; a new world starts clean.
struct Reported {
  const engine::World* world = nullptr;
  std::vector<std::string> names;
};
Reported& Absent() {
  static Reported reported;
  return reported;
}
}  // namespace

bool ReportAbsence(std::string_view name, bool present) {
  Reported& r = Absent();
  // Only the address is compared; the stored world is never dereferenced, so it may already be
  // gone.
  if (r.world != engine::World::Current()) {
    r.world = engine::World::Current();
    r.names.clear();
  }
  auto it = std::find(r.names.begin(), r.names.end(), name);
  if (present) {
    if (it != r.names.end()) r.names.erase(it);
  } else if (it == r.names.end()) {
    r.names.emplace_back(name);
    engine::Log::Error("{} is missing from the scene; what needs it is skipped", name);
  }
  return present;
}

GameData& Data() { return PlayerManager::Instance().mPlayerData; }
PlayerInfo& Info() { return PlayerManager::Instance().mPlayerInfo; }

GameFactory* Factory() {
  GameController* gc = GameController::Instance();
  // Stops at the first gap: without a controller GameFactory is not reported as well.
  if (!ReportAbsence("GameController", gc != nullptr)) return nullptr;
  GameFactory* factory = gc->gameFactory.get();
  return ReportAbsence("GameFactory", factory != nullptr) ? factory : nullptr;
}

UIPanelManager* Panels() {
  UIPanelManager* panels = UIPanelManager::Instance();
  return ReportAbsence("UIPanelManager", panels != nullptr) ? panels : nullptr;
}

void ShowPanel(std::string_view name, const PanelArgs& args) {
  if (UIPanelManager* panels = Panels()) panels->ShowUI(name, args);
}

void HidePanel(std::string_view name) {
  if (UIPanelManager* panels = Panels()) panels->HideUI(name);
}

bool HasPanel(std::string_view name) {
  UIPanelManager* panels = Panels();
  return panels && panels->GetPanel(name);
}

void HideSelf(UIPanelBase& panel) {
  UIPanelManager* panels = Panels();
  // The identity test matters: another panel may be registered under this name, and hiding by name
  // would close that one instead.
  if (panels && panels->GetPanel(panel.name()) == &panel) {
    panels->HideUI(panel.name());
  } else {
    panel.HideUI();
  }
}
