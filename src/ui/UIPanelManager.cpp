/*
 * Keeps the scene's panels under their object names and passes show, hide and back-key requests on
 * to them. OnAwake has to run first, since it fills mPanels and gives UIPanelBase its lookup
 * function. Requests by name go through GetPanel, and an unknown name changes no panel.
 */
#include "ui/UIPanelManager.h"

#include <algorithm>

void UIPanelManager::OnAwake() {
  // Instance() is asked at each call instead of capturing this, so the static function keeps no
  // pointer to a manager that has gone.
  UIPanelBase::findPanel = [](std::string_view name) -> UIPanelBase* {
    UIPanelManager* manager = Instance();
    return manager ? manager->GetPanel(name) : nullptr;
  };
  mPanels.clear();
  for (const auto& ref : UIPanels) {
    UIPanelBase* panel = ref.get();
    if (!panel) continue;  // an unresolved entry was reported when the scene was read
    const std::string& key = panel->name();
    if (GetPanel(key)) continue;  // the first of a name wins
    // Sets the starting state directly, with no animation and no call to ShowUI or HideUI.
    panel->gameObject().SetActive(!panel->init_hide);
    mPanels.emplace_back(key, ref);
  }
}

UIPanelBase* UIPanelManager::GetPanel(std::string_view name) const {
  for (const auto& [key, panel] : mPanels) {
    if (key == name) return panel.get();
  }
  return nullptr;
}

void UIPanelManager::ShowUI(std::string_view name, const PanelArgs& args) {
  UIPanelBase* panel = GetPanel(name);
  if (!panel) {
    ReportMissing(name);
    return;
  }
  // The others are hidden before this panel is shown because HideUI of a stop_game panel restores
  // the time scale; in the other order it would undo this panel's own stop.
  if (panel->singleton) {
    for (const auto& [key, other] : mPanels) {
      if (other && other.get() != panel) other->HideUI();
    }
  }
  panel->ShowUI(args);
}

void UIPanelManager::HideUI(std::string_view name) {
  if (UIPanelBase* panel = GetPanel(name)) {
    panel->HideUI();
  } else {
    ReportMissing(name);
  }
}

void UIPanelManager::HideAllPanel() {
  for (const auto& [key, panel] : mPanels) {
    if (panel) panel->HideUI();
  }
}

// Goes through the panels once, keeping the best so far: open siblings at indices 2, 5 and 3 make
// top the first, then the second, where it stays.
UIPanelBase* UIPanelManager::TopPanel() const {
  UIPanelBase* top = nullptr;
  for (const auto& [key, ref] : mPanels) {
    UIPanelBase* panel = ref.get();
    if (!panel || !panel->IsOpen()) continue;
    // Panels are siblings under the canvas, drawn in sibling order; the later of two others wins.
    bool above = !top || panel->transform().parent() != top->transform().parent() ||
                 panel->transform().GetSiblingIndex() > top->transform().GetSiblingIndex();
    if (above) top = panel;
  }
  return top;
}

bool UIPanelManager::Back() {
  UIPanelBase* top = TopPanel();
  if (!top) return false;
  if (!top->Back()) engine::Log::Info("Back key: {} has no way out now; left open", top->name());
  // True even when no button was pressed, so the caller does not use the key for itself behind an
  // open panel.
  return true;
}

void UIPanelManager::ReportMissing(std::string_view name) const {
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.emplace_back(name);
  engine::Log::Info("UIPanelManager: no panel \"{}\" in this scene; ignored", name);
}

void UIPanelManager::RegisterType() {
  engine::TypeRegistry::Global().Register<UIPanelManager>("UIPanelManager").Field("UIPanels", &UIPanelManager::UIPanels);
}
