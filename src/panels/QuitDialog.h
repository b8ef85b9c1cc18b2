#pragma once
// "Quit the game?" at a desktop: Yes quits the way every quit does (the game saves on the way out),
// No goes back to the game. The game stands still while it asks.
#include "ui/DialogBase.h"

class QuitDialog : public DialogBase {
 public:
  void OnClickYes();
  void OnClickNo();

  static void RegisterType();

 protected:
  void SuperAwake() override;
  void OnBeginShow() override;
  void OnBeginHide() override;
  void OnDestroy() override;

 private:
  void Resume();
  bool paused_ = false;
  float timeScaleBefore_ = 1.0f;
};
