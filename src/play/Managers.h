#pragma once
// The accessors game code uses to reach the managers of the running game, in place of a copy of
// each in every file. A scene controller that must exist and does not is an error, logged once
// per absence with the missing manager's name; the call then does nothing (or answers nullptr).
// Code for which a missing manager is normal (LoadScene has no panels) reads X::Instance() itself.
#include <string_view>
#include <type_traits>
#include <utility>

#include "ui/PanelArgs.h"
#include "ui/UIPanelManager.h"

class GameData;
class GameFactory;
class PlayerInfo;

// The player's save record and profile (PlayerManager is global and created on first use).
GameData& Data();
PlayerInfo& Info();
// The play scene's pools; nullptr (reported) without a GameController holding a GameFactory.
GameFactory* Factory();
// The play scene's panel manager; nullptr (reported) when the scene has none.
UIPanelManager* Panels();

// Shows or hides a panel through the manager; an unregistered panel is the manager's to report.
void ShowPanel(std::string_view name, const PanelArgs& args = {});
void HidePanel(std::string_view name);
// True when the manager has a panel registered under that name.
bool HasPanel(std::string_view name);
// Hides this panel through the manager when it is registered there, else by itself.
void HideSelf(UIPanelBase& panel);

template <class T, class... A>
  requires std::is_base_of_v<UIPanelBase, T>
void ShowPanel(A&&... args) {
  if (UIPanelManager* panels = Panels()) panels->template ShowUI<T>(std::forward<A>(args)...);
}

template <class T>
  requires std::is_base_of_v<UIPanelBase, T>
T* GetPanel() {
  UIPanelManager* panels = Panels();
  return panels ? panels->template GetPanel<T>() : nullptr;
}

// Logs "<name> is missing ..." the first time it is absent; once it is seen again, a later absence
// is reported anew. Answers `present`.
bool ReportAbsence(std::string_view name, bool present);
