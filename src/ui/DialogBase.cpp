/*
 * Runs a dialog's entrance and exit as one tracked movement plus separate fades of the content and
 * the mask. Show and Hide both cancel a waiting show, finish the movement under way, set the
 * flags, call the begin hook and pass a completion closure to the routine of the chosen style.
 * That routine hands its tween and the closure to Motion, or calls the closure directly when
 * nothing moves. The closure clears the flag, then runs the hook and the caller's callback.
 * SuperAwake must have found the content and mask first, or their fades are skipped.
 */
#include "ui/DialogBase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tweens = engine::Tweens;
using engine::Ease;

namespace {
// How far the moving styles travel: a screen's height, so the dialog starts and ends out of view.
constexpr float kTravel = 1280.0f;
// The 0.35 s movement decides when a dialog is done, so a 0.3 s fade on the same clock ends before
// the completion callback runs.
constexpr float kMoveSeconds = 0.35f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kSmallScale = 0.85f;
}  // namespace

void DialogBase::SuperAwake() {
  if (engine::Transform* content = transform().FindInAllChildren("content")) {
    mContent = engine::Ref<engine::GameObject>(&content->gameObject());
    engine::CanvasGroup* group = content->gameObject().GetComponent<engine::CanvasGroup>();
    // The content fades as a whole, so it needs an alpha group of its own.
    if (!group) group = &content->gameObject().AddComponent<engine::CanvasGroup>();
    mConCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
  } else {
    engine::Log::Error("Need a content in the gameobject!");
  }
  if (engine::Transform* mask = transform().FindInAllChildren("mask")) {
    mMask = engine::Ref<engine::Image>(mask->gameObject().GetComponent<engine::Image>());
    mMaskCanvasGroup = engine::Ref<engine::CanvasGroup>(mask->gameObject().GetComponent<engine::CanvasGroup>());
    if (!mMask) engine::Log::Warn("Dialog {}: its mask has no image to fade", name());
  } else {
    engine::Log::Error("Need a mask in the gameobject!");
  }
}

void DialogBase::SuperStart() {
  if (playSoundEffect) playSoundEffect("Game:ui_page_turn");
}

// The latest show wins: one still waiting is dropped, as a direct show drops it.
void DialogBase::Show(float delay, ED_Void onshowed, DialogPopupMode mode) {
  CancelInvoke("Show");
  // The flags stay untouched during the wait: showing() turns true only when the direct overload
  // runs. The key must match the one CancelInvoke uses, or a later Show or Hide could not drop
  // this wait.
  Invoke("Show", [this, onshowed, mode] { Show(onshowed, mode); }, delay);
}

void DialogBase::Show(ED_Void onshowed, DialogPopupMode mode) {
  CancelInvoke("Show");
  // Finishing comes before the flags are set, because the old movement's closure clears one of
  // them. Called 0.1 s into a 0.35 s exit, this runs that exit's callbacks first, and only then
  // does showing_ become true.
  FinishMotion();
  mPopupMode = mode;
  showing_ = true;
  hiding_ = false;
  OnBeginShow();
  ED_Void done([this, onshowed] {
    // Cleared first, so the hook and the callback already read showing() as false. With
    // ShowImmidiate all of this happens before Show returns.
    showing_ = false;
    OnShowedOver();
    if (onshowed) onshowed();
  });
  switch (Checked(mode)) {
    case DialogPopupMode::ScaleOutbackWithAlpha: Show_ScaleOutbackWithAlpha(done); break;
    case DialogPopupMode::ShowOnlyWithMove: Show_OnlyWithMove(done); break;
    case DialogPopupMode::ShowFromRightMoveInto: Show_FromRightMoveInto(done); break;
    case DialogPopupMode::ShowImmidiate: Show_Immidiate(done); break;
  }
}

void DialogBase::Hide(ED_Void onhide, bool autoDestroy) {
  // A show still waiting would bring the dialog back after it was sent away.
  CancelInvoke("Show");
  FinishMotion();
  showing_ = false;
  hiding_ = true;
  OnBeginHide();
  ED_Void done([this, onhide, autoDestroy] {
    hiding_ = false;
    OnHidedOver();
    if (onhide) onhide();
    if (autoDestroy) engine::Destroy(&gameObject());
  });
  switch (Checked(mPopupMode)) {
    case DialogPopupMode::ScaleOutbackWithAlpha: Hide_ScaleOutbackWithAlpha(done); break;
    case DialogPopupMode::ShowOnlyWithMove: Hide_OnlyWithMove(done); break;
    case DialogPopupMode::ShowFromRightMoveInto: Hide_FromRightMoveInto(done); break;
    case DialogPopupMode::ShowImmidiate: Hide_Immidiate(done); break;
  }
}

void DialogBase::OnClickClose() {
  if (playSoundEffect) playSoundEffect("Game:ui_button1");
  Hide({}, true);
}

// A mode from a cast or a file that names none of the four would leave the dialog half there and
// its callbacks waiting forever (a close button that never closes): it shows and hides at once.
DialogBase::DialogPopupMode DialogBase::Checked(DialogPopupMode mode) const {
  const int value = static_cast<int>(mode);
  // The bounds are the enum's first and last values: 3 passes, while 4 or -1 goes on to the error
  // line. A new style needs a wider bound here and a case in both switches, since an unmatched
  // mode would never call its closure.
  if (value >= 0 && value <= 3) return mode;
  engine::Log::Error("Dialog {}: popup mode {} is none of the four; it shows and hides at once", name(), value);
  return DialogPopupMode::ShowImmidiate;
}

void DialogBase::FinishMotion() {
  // Completing jumps the movement to its end and fires its closure here, inside the new Show or
  // Hide. The fades are not tracked by motion_; they run on until a new fade kills them by id.
  if (motion_.IsActive()) motion_.Complete();
  motion_ = {};
}

void DialogBase::Motion(engine::Tween tween, ED_Void complete) {
  motion_ = tween;
  motion_.OnComplete([complete] { complete(); });
}

void DialogBase::FadeContent(float to, float duration, bool unscaled) {
  engine::CanvasGroup* group = mConCanvasGroup.get();
  if (!group) return;
  // The group's address is the id set below, so this removes an earlier fade that would otherwise
  // go on writing the same alpha.
  Tweens::Kill(static_cast<const void*>(group));
  Tweens::To<float>(*group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, to,
                    duration)
      .SetEase(Ease::Linear)
      .SetUpdate(unscaled)
      .SetId(static_cast<const void*>(group));
}

void DialogBase::Show_ScaleOutbackWithAlpha(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  t.SetLocalScale(glm::vec3(kSmallScale));
  Motion(Tweens::Scale(t, 1.0f, kMoveSeconds).SetEase(Ease::OutBack).SetUpdate(true), complete);
  if (engine::CanvasGroup* group = mConCanvasGroup.get()) group->alpha = 0.0f;
  FadeContent(1.0f, kFadeSeconds, true);
  FadeinMask(kFadeSeconds);
}

void DialogBase::Show_OnlyWithMove(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (rect) {
    // The lower corner stays at zero offset while offsetMax eases from (0, 1280) to (0, 0), so the
    // entrance ends with no offsets left.
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f, kTravel));
    Motion(Tweens::To<glm::vec2>(
               t, [rect] { return rect->offsetMax(); }, [rect](const glm::vec2& v) { rect->SetOffsetMax(v); },
               glm::vec2(0.0f), kMoveSeconds)
               .SetEase(Ease::InOutSine)
               .SetUpdate(true),
           complete);
  } else {
    engine::Log::Warn("Dialog {}: no layout rectangle to drop in; shown at once", name());
    complete();
  }
  FadeinMask(kMoveSeconds);
}

void DialogBase::Show_FromRightMoveInto(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  // Places the dialog at x 1280 with y and z reset to 0; this style leaves the mask's alpha as it
  // is.
  t.SetLocalPosition(glm::vec3(kTravel, 0.0f, 0.0f));
  Motion(Tweens::LocalMoveX(t, 0.0f, kMoveSeconds).SetEase(Ease::InOutSine).SetUpdate(true), complete);
}

void DialogBase::Show_Immidiate(ED_Void complete) { complete(); }

void DialogBase::Hide_ScaleOutbackWithAlpha(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  Motion(Tweens::Scale(t, kSmallScale, kMoveSeconds).SetEase(Ease::InBack).SetUpdate(true), complete);
  // On game time: while the game is paused the content keeps its alpha as it shrinks.
  FadeContent(0.0f, kFadeSeconds, false);
  FadeoutMask(kFadeSeconds);
}

void DialogBase::Hide_OnlyWithMove(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  engine::Log::Info("----move pos----");
  Motion(Tweens::LocalMoveY(t, kTravel, kMoveSeconds).SetEase(Ease::Linear).SetUpdate(true), complete);
  FadeoutMask(kFadeSeconds);
}

void DialogBase::Hide_FromRightMoveInto(ED_Void complete) {
  engine::Transform& t = transform();
  Tweens::Kill(t);
  Motion(Tweens::LocalMoveX(t, -kTravel, kMoveSeconds).SetEase(Ease::Linear).SetUpdate(true), complete);
}

void DialogBase::Hide_Immidiate(ED_Void complete) { complete(); }

void DialogBase::FadeinMask(float duration) {
  engine::Image* mask = mMask.get();
  if (!mask) return;
  Tweens::Kill(static_cast<const void*>(mask));
  // An entrance restarts the mask from clear even if it was partly dimmed, whereas FadeoutMask
  // goes down from the current alpha: cut off at 0.4, it fades from 0.4 to 0.
  mask->color.a = 0.0f;
  Tweens::To<float>(*mask, [mask] { return mask->color.a; }, [mask](const float& a) { mask->color.a = a; },
                    mMaskAlpha, duration)
      .SetEase(Ease::InOutSine)
      .SetUpdate(true)
      .SetId(static_cast<const void*>(mask));
}

void DialogBase::FadeoutMask(float duration) {
  engine::Image* mask = mMask.get();
  if (!mask) return;
  Tweens::Kill(static_cast<const void*>(mask));
  Tweens::To<float>(*mask, [mask] { return mask->color.a; }, [mask](const float& a) { mask->color.a = a; }, 0.0f,
                    duration)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetId(static_cast<const void*>(mask));
}

void DialogBase::RegisterType() {
  engine::TypeRegistry::Global().Register<DialogBase>("DialogBase").Field("mMaskAlpha", &DialogBase::mMaskAlpha);
}
