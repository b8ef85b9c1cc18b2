#pragma once
// The back key (Escape at a desktop, a phone's back button) and the window's close button. Back
// closes the top open panel the way its own close button does; with no panel open it asks whether to
// quit, and pressed again while asking it answers No. Closing the window asks too. Nobody is asked
// when nobody could answer: under a running video, or while the autoplay plays (a run that ends by
// time or a stop signal never asks either).
#include <string>

#include "engine/core/World.h"

class QuitDialog;

// A player that plays by script, not at the screen; while one is in the world there is nobody to ask.
// The autoplay is one.
class ScriptedPlayer : public engine::Behaviour {};

class BackKey : public engine::Behaviour {
 public:
  std::string dialog = "UI/QuitDialog";  // the layout of the question

  // What the key does now; also what a test presses.
  void OnBackKey();
  // The window's close button: true when the game may quit at once.
  bool OnWindowClose();
  // The question on screen, or nullptr.
  QuitDialog* asking() const { return asking_.get(); }

  static void RegisterType();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool NobodyToAsk() const;
  // Puts the question above every panel; false when its layout cannot be built.
  bool Ask();
  engine::Ref<QuitDialog> asking_;
};
