/*
 * Picks one of three buff banners from the first argument and runs it as a single tween sequence:
 * slide in, sound, hold, slide out, sound, close. ShowUI activates the matching group and hides
 * the other two; the sequence's last callback hides the panel, and OnDisable kills whatever is
 * left of it. A missing group or anchor turns a slide into a wait of the same length, so the panel
 * still closes on time.
 */
#include "panels/SkillAniPanel.h"

#include <string>

#include "audio/LMSound2D.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"

namespace {

// The group's anchor of that name, "init", "pos1" or "pos2".
engine::Transform* Anchor(engine::GameObject* group, const char* name) {
  return group ? group->transform().Find(std::string("5Xpos/") + name) : nullptr;
}

}  // namespace

void SkillAniPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(merge, "AutoMergeAni").Bind(score, "DoubleScoreAni").Bind(speed, "SpeedUpAni");
  ui.Bind(merge_move, "AutoMergeAni/5XMove").Bind(score_move, "DoubleScoreAni/5XMove").Bind(speed_move, "SpeedUpAni/5XMove");
}

void SkillAniPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // A number, or its text; anything else shows no group and closes on the same timing.
  int type = -1;
  if (const int* number = args.Get<int>(0)) {
    type = *number;
  } else if (const std::string* text = args.Get<std::string>(0)) {
    try {
      // Reads leading digits only, so "1x" gives 1; text without a number, or one too large for an
      // int, throws and leaves type at −1.
      type = std::stoi(*text);
    } catch (const std::exception&) {
    }
  }
  engine::GameObject* groups[] = {merge.get(), score.get(), speed.get()};
  engine::Transform* moves[] = {merge_move.get(), score_move.get(), speed_move.get()};
  engine::GameObject* group = nullptr;
  engine::Transform* move = nullptr;
  for (int i = 0; i < 3; ++i) {
    if (groups[i]) groups[i]->SetActive(i == type);
    if (i == type) {
      group = groups[i];
      move = moves[i];
    }
  }
  // When the panel is shown again during a banner, the old sequence would otherwise hide it
  // partway through the new one.
  banner_.Kill();
  banner_ = engine::Tweens::CreateSequence();
  engine::Transform* init = Anchor(group, "init");
  engine::Transform* pos1 = Anchor(group, "pos1");
  engine::Transform* pos2 = Anchor(group, "pos2");
  if (move && init && pos1 && pos2) {
    move->gameObject().SetActive(true);
    // The previous run left the mover at pos2, so it has to be put back before sliding in.
    move->SetPosition(init->position());
    banner_.Append(engine::Tweens::Move(*move, pos1->position(), 0.55f).SetEase(engine::Ease::OutBack));
  } else {
    banner_.AppendInterval(0.55f);
  }
  banner_.AppendCallback([] { LMSound2D::PlayEffectOneShot("buff_pre", 1.0f); }).AppendInterval(0.8f);
  if (move && pos2) {
    banner_.Append(engine::Tweens::Move(*move, pos2->position(), 0.5f).SetEase(engine::Ease::InBack));
  } else {
    banner_.AppendInterval(0.5f);
  }
  // The close comes at 0.55 + 0.8 + 0.5 + 0.4 = 2.25 s, whichever branches were taken above.
  banner_.AppendCallback([] { LMSound2D::PlayEffectOneShot("buff_end", 1.0f); })
      .AppendInterval(0.4f)
      .AppendCallback([this] { HideSelf(*this); })
      .SetUpdate(true)
      .SetTarget(*this);
}

void SkillAniPanel::OnDisable() { banner_.Kill(); }

void SkillAniPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<SkillAniPanel>("SkillAniPanel").Inherit<UIPanelBase>();
}
