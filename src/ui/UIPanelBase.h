#pragma once
// The base of every panel: a scene object under the UI canvas that is shown and hidden, never
// created at run time. Its flags are scene data; the defaults are what a panel has when the scene
// sets nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tween.h"
#include "ui/AnimationController.h"
#include "ui/PanelArgs.h"

// How a panel enters and leaves.
enum class PushType : int { None = 0, Scale = 1, Right = 2, Bottom = 3 };

enum class AnimationType : int {
  None = 0,
  Push_Scale = 1,
  Push_Right = 2,
  Push_Bottom = 3,
  Pop_Scale = 4,
  Pop_Right = 5,
  Pop_Bottom = 6,
};

// Files write a push type by name ("Scale") or by number (1).
template <>
struct engine::FieldCodec<PushType> {
  static void Read(PushType& value, const nlohmann::json& j, BuildContext& ctx);
  static nlohmann::json Write(const PushType& value, WriteContext&) { return static_cast<int>(value); }
};

class UIPanelBase : public engine::Behaviour {
 public:
  bool show_top = true;       // drawn above the other panels when shown
  bool show_balance = false;  // the currency bar is drawn above this panel when shown
  bool init_hide = true;      // inactive once the manager registers it
  bool singleton = false;     // showing it through the manager hides every other panel
  bool stop_game = false;     // the game's time scale is 0 while it is shown
  PushType pushType = PushType::Scale;
  engine::Ref<engine::Transform> aniamtion_transform;  // what the animations move; the panel itself when unset
  // What the back key (Escape, a phone's back button) presses while this panel is the top one: the
  // first of these buttons that can be tapped now, so it closes exactly as a finger would close it.
  // None, or none tappable: the back key does nothing here (a choice the player must make).
  std::vector<engine::Ref<engine::Button>> back_button;

  // Overrides read their arguments and add their own work around the base steps.
  virtual void ShowUI(const PanelArgs& args);
  virtual void HideUI();

  // Plays the push or pop animation of pushType; `compelete` runs once at its end (at once for None).
  void ShowAnimation(bool isPush, AnimationController::Complete compelete);
  engine::Transform& GetAnimationTransform() const;

  // Shown and not on its way out. A panel shown from the start (init_hide false) is the screen
  // itself, not something opened over it, and never counts as open.
  bool IsOpen() const;
  // The back key, for the panel on top: presses the first tappable back_button; false when none is.
  bool Back();

  static AnimationType AnimationFor(PushType type, bool isPush);
  static void RegisterType();

  // The scene's panel of that name, or nullptr; the panel manager, which registers the panels, sets it.
  static inline std::function<UIPanelBase*(std::string_view name)> findPanel;

 private:
  // The running push or pop. A new one cancels it, so a pop that was still running cannot
  // deactivate a panel that has been shown again meanwhile.
  engine::Sequence animation_;
  bool popping_ = false;  // hidden, its pop animation still running
};
