#pragma once
// A modal dialog: a dimming "mask" and a framed "content" that pop up with one of four styles, say
// when they are fully shown, leave with the style they came with, say when they are gone and can
// destroy their object. Dialogs are not panels: nothing registers them, the caller shows and hides
// them directly.
//
//   dialog->Show([] { Ready(); }, DialogBase::DialogPopupMode::ScaleOutbackWithAlpha);
//   dialog->Hide([] { Gone(); }, true);
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "events/ActionDo.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class DialogBase : public engine::Behaviour {
 public:
  enum class DialogPopupMode : int {
    ScaleOutbackWithAlpha = 0,  // grows from 0.85 with an overshoot while the content fades in
    ShowOnlyWithMove = 1,       // drops in from above; leaves upwards
    ShowFromRightMoveInto = 2,  // slides in from the right; leaves to the left
    ShowImmidiate = 3,          // at once
  };
  using EventShowDialogCallback = std::function<void(ED_Void)>;

  engine::Ref<engine::GameObject> mContent;
  engine::Ref<engine::CanvasGroup> mConCanvasGroup;
  engine::Ref<engine::Image> mMask;
  engine::Ref<engine::CanvasGroup> mMaskCanvasGroup;
  float mMaskAlpha = 1.0f;  // the mask's alpha when fully shown
  DialogPopupMode mPopupMode = DialogPopupMode::ScaleOutbackWithAlpha;

  // How a dialog plays its sound effects (by template key); the sound layer sets it, and without
  // it dialogs are silent.
  static inline std::function<void(const std::string&)> playSoundEffect;

  // Shows after `delay` seconds of game time: the wait stands still while the game is paused.
  void Show(float delay, ED_Void onshowed, DialogPopupMode mode);
  void Show(ED_Void onshowed, DialogPopupMode mode);
  void Hide(ED_Void onhide, bool autoDestroy);
  // The close button: a click and away for good.
  void OnClickClose();

  // Between Show and the end of its entrance, and between Hide and the end of its exit.
  bool showing() const { return showing_; }
  bool hiding() const { return hiding_; }

  static void RegisterType();

 protected:
  virtual void SuperAwake();
  virtual void SuperStart();
  virtual void OnShowedOver() {}
  virtual void OnHidedOver() {}
  virtual void OnBeginShow() {}
  virtual void OnBeginHide() {}

  void Show_ScaleOutbackWithAlpha(ED_Void complete);
  void Show_OnlyWithMove(ED_Void complete);
  void Show_FromRightMoveInto(ED_Void complete);
  void Show_Immidiate(ED_Void complete);
  void Hide_ScaleOutbackWithAlpha(ED_Void complete);
  void Hide_OnlyWithMove(ED_Void complete);
  void Hide_FromRightMoveInto(ED_Void complete);
  void Hide_Immidiate(ED_Void complete);

  void FadeinMask(float duration);
  void FadeoutMask(float duration);

  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }

 private:
  // A known mode, or ShowImmidiate with an error line for any other value.
  DialogPopupMode Checked(DialogPopupMode mode) const;
  // A new entrance or exit first finishes the one under way, so every show and hide calls back once.
  void FinishMotion();
  // The content's alpha towards `to`, on real time or game time.
  void FadeContent(float to, float duration, bool unscaled);
  // Keeps the movement and ends the entrance or exit with it.
  void Motion(engine::Tween tween, ED_Void complete);

  engine::Tween motion_;  // the movement whose end is the entrance's or exit's end
  bool showing_ = false;
  bool hiding_ = false;
};
