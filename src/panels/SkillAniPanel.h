#pragma once
// The banner that celebrates a buff bought with a video: the buff's group slides in from its start
// anchor, holds, slides out and the panel closes, all on unscaled time so a stopped game still
// sees it.
#include "ui/UIPanelBase.h"

enum class SkillAniType : int { Merge = 0, Score = 1, Speed = 2 };

class SkillAniPanel : public UIPanelBase {
 public:
  engine::Ref<engine::GameObject> merge, score, speed;
  engine::Ref<engine::Transform> merge_move, score_move, speed_move;

  // args: the SkillAniType as an int
  void ShowUI(const PanelArgs& args) override;

  static void RegisterType();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Sequence banner_;
};
