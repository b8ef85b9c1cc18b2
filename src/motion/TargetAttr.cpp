/*
 * Shows or hides a marker made of two cubes. The first call of either public method finds the
 * cubes and starts their endless animation; go1 doubles as the sign that this has been done.
 */
#include "motion/TargetAttr.h"

#include "engine/core/Log.h"

using namespace engine;

void TargetAttr::StartAnimation() {
  if (!go1) SetupUI();
  Show(true);
}

void TargetAttr::EndedAniamtion() {
  if (!go1) SetupUI();
  Show(false);
}

void TargetAttr::Show(bool visible) {
  gameObject().SetActive(visible);
  if (go1) go1->SetActive(visible);
  if (go2) go2->SetActive(visible);
}

void TargetAttr::SetupUI() {
  Transform* c1 = transform().Find("Cube (0)");
  Transform* c2 = transform().Find("Cube (1)");
  // Both children are checked before anything is stored, so after a failure go1 stays unset and
  // the next call tries again.
  if (!c1 || !c2) {
    Log::Error("TargetAttr on {} is missing its child \"{}\"", name(), c1 ? "Cube (1)" : "Cube (0)");
    return;
  }
  go1.Reset(&c1->gameObject());
  go2.Reset(&c2->gameObject());
  v31 = c1->localPosition();
  v32 = c2->localPosition();
  sequence_.Kill();
  // Each round slides both cubes 0.4 along z in 0.8 s while they shrink, then zero-length steps
  // snap them back.
  sequence_ = Tweens::CreateSequence()
                  .Append(Tweens::LocalMoveZ(*c1, v31.z + 0.4f, 0.8f))
                  .Join(Tweens::LocalMoveZ(*c2, v32.z + 0.4f, 0.8f))
                  .Join(Tweens::Scale(*c1, 1.0f, 0.6f))
                  .Join(Tweens::Scale(*c2, 0.6f, 0.6f))
                  .Append(Tweens::LocalMoveZ(*c1, v31.z, 0.0f))
                  .Join(Tweens::LocalMoveZ(*c2, v32.z, 0.0f))
                  .Join(Tweens::Scale(*c1, 1.5f, 0.0f))
                  .Join(Tweens::Scale(*c2, 1.0f, 0.0f))
                  .SetLoops(-1)
                  .SetTarget(*this);
}

void TargetAttr::OnDestroy() { sequence_.Kill(); }
