#pragma once
// The three buff panels: double score, speed-up and auto-merge. Each shows how much of its buff is
// left on a bar and as a time, and sells more of it for a video; a bought buff plays the skill
// banner. They stay open after a video and follow the buff's countdown while shown.
#include <string>

#include "events/EventCenter.h"
#include "services/ADManager.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BuffController;

class BuffPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Button> btnClose, btnAD;
  engine::Ref<engine::Image> timesBar;
  engine::Ref<engine::Text> timeLabel;

  void Refresh();
  void OnClickClose();
  void OnClickAD();

  // What sets one buff panel apart from the others.
  struct Kind {
    const char* close;
    const char* ad;
    const char* bar;
    const char* time;
    const char* adEvent;
    ADType adType;
    int skill;  // SkillAniType
    int (*seconds)(const BuffController&);
    int (*fullScale)();
    void (*extend)(BuffController&);
  };

 protected:
  explicit BuffPanel(const Kind& kind) : kind_(kind) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Kind& kind_;
  LM::Subscriptions events_;
};

class DoubleScorePanel : public BuffPanel {
 public:
  DoubleScorePanel();
  static void RegisterType();
};

class SpeedUpPanel : public BuffPanel {
 public:
  SpeedUpPanel();
  static void RegisterType();
};

class AutoMergePanel : public BuffPanel {
 public:
  AutoMergePanel();
  static void RegisterType();
};
