/*
 * Builds the show and hide animations of a UI transform as tween sequences. Each public method
 * starts with Begin, which resets the position and sets up the sequence, appends its moves or
 * scales, and lets Finish attach the optional completion callback. Push animations end at the
 * origin at full scale or slid into place; pop animations end shrunk to nothing or moved out by
 * the transform's own size.
 */
#include "ui/AnimationController.h"

#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using engine::Sequence;
using engine::Transform;
namespace Tweens = engine::Tweens;

namespace {

// Size of the transform's layout rectangle; a plain transform has none.
glm::vec2 RectSize(Transform& t) {
  auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->rect().size() : glm::vec2(0.0f);
}

// A fresh sequence from the origin, bound to the transform, on unscaled time.
Sequence Begin(Transform& t) {
  t.SetLocalPosition(glm::vec3(0.0f));
  Sequence s = Tweens::CreateSequence();
  s.SetTarget(engine::TweenTarget(t)).SetUpdate(true);
  return s;
}

Sequence Finish(Sequence s, AnimationController::Complete complete) {
  // An empty callback is not attached, so callers may leave it out.
  if (complete) s.OnComplete(std::move(complete));
  return s;
}

}  // namespace

Sequence AnimationController::ShowPushScaleAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  // The zero-length first step sets the starting scale; growth to 1.1 and settling to 1.0 then
  // take 0.35 s in all.
  s.Append(Tweens::Scale(t, 0.1f, 0.0f)).Append(Tweens::Scale(t, 1.1f, 0.25f)).Append(Tweens::Scale(t, 1.0f, 0.1f));
  return Finish(s, std::move(complete));
}

Sequence AnimationController::ShowPopScaleAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  // Shrinks from whatever scale the transform has at that time.
  s.Append(Tweens::Scale(t, 0.0f, 0.3f));
  return Finish(s, std::move(complete));
}

Sequence AnimationController::ShowPushRightAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  float w = RectSize(t).x;
  // A width of 720 places it at x = 720 and slides it to 0. A transform without a rectangle has
  // width 0 and stays put.
  s.Append(Tweens::LocalMoveX(t, w, 0.0f)).Append(Tweens::LocalMoveX(t, 0.0f, 0.25f));
  return Finish(s, std::move(complete));
}

Sequence AnimationController::ShowPopRightAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  s.Append(Tweens::LocalMoveX(t, RectSize(t).x, 0.25f));
  return Finish(s, std::move(complete));
}

Sequence AnimationController::ShowPushBottomAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  float h = RectSize(t).y;
  // Starts one height below the origin, hence the minus sign: y grows upwards here.
  s.Append(Tweens::LocalMoveY(t, -h, 0.0f)).Append(Tweens::LocalMoveY(t, 0.0f, 0.25f));
  return Finish(s, std::move(complete));
}

Sequence AnimationController::ShowPopBottomAnimation(Transform& t, Complete complete) {
  Sequence s = Begin(t);
  // The reverse path: from the origin, where Begin put it, down by one height, where it stays.
  s.Append(Tweens::LocalMoveY(t, -RectSize(t).y, 0.25f));
  return Finish(s, std::move(complete));
}
