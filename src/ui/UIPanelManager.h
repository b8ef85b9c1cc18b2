#pragma once
// The one way the game opens, closes and reaches a panel. Every panel of the scene is listed in
// UIPanels and registered under its object's name, which must be its class name: ShowUI<T> looks a
// panel up by the name T is registered with in the type registry.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "runtime/SingletonBase.h"
#include "ui/PanelArgs.h"
#include "ui/UIPanelBase.h"

class UIPanelManager : public MonoSingleton<UIPanelManager> {
 public:
  std::vector<engine::Ref<UIPanelBase>> UIPanels;  // scene data, in registration order
  // The registry, in registration order: object name → panel.
  std::vector<std::pair<std::string, engine::Ref<UIPanelBase>>> mPanels;

  // Shows the panel registered for T with these arguments (see PanelArgs); an unregistered panel
  // is ignored. A singleton panel hides every other panel first.
  template <class T, class... A>
    requires(std::is_base_of_v<UIPanelBase, T> && !(std::is_same_v<std::decay_t<A>, PanelArgs> || ...))
  void ShowUI(A&&... args) {
    ShowUI(PanelName<T>(), PanelArgs::Of(std::forward<A>(args)...));
  }
  template <class T>
    requires std::is_base_of_v<UIPanelBase, T>
  void ShowUI(const PanelArgs& args) {
    ShowUI(PanelName<T>(), args);
  }
  template <class T>
    requires std::is_base_of_v<UIPanelBase, T>
  void HideUI() {
    HideUI(PanelName<T>());
  }
  // The panel registered for T, or nullptr.
  template <class T>
    requires std::is_base_of_v<UIPanelBase, T>
  T* GetPanel() const {
    UIPanelBase* panel = GetPanel(PanelName<T>());
    if (!panel) return nullptr;
    T* typed = dynamic_cast<T*>(panel);
    if (!typed) engine::Log::Error("UIPanelManager: the object \"{}\" holds no {}", panel->name(), PanelName<T>());
    return typed;
  }

  // The same by registry name, for code that has only the name.
  void ShowUI(std::string_view name, const PanelArgs& args);
  void HideUI(std::string_view name);
  UIPanelBase* GetPanel(std::string_view name) const;
  // HideUI on every registered panel, shown or not.
  void HideAllPanel();
  // The open panel drawn on top of the others (see UIPanelBase::IsOpen), or nullptr.
  UIPanelBase* TopPanel() const;
  // The back key: the top open panel handles it as its own back button would (UIPanelBase::Back).
  // False when no panel is open, so the key is the caller's to use.
  bool Back();

  // The class name T is registered with; panels are found by it.
  template <class T>
  static std::string_view PanelName() {
    const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(std::type_index(typeid(T)));
    return info ? std::string_view(info->name) : std::string_view(typeid(T).name());
  }

  static void RegisterType();

 protected:
  void OnAwake() override;

 private:
  // Once per missing name, so a button tapped again and again does not flood the log.
  void ReportMissing(std::string_view name) const;
  mutable std::vector<std::string> reported_;
};
