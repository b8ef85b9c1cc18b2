#pragma once
// The new player's introduction: three pages, each dimming the screen around what it explains,
// clicked through once per profile. The page reached is saved, so a restart resumes there; after
// the last page the profile's first tip is dismissed for good and the guided steps begin.
#include <vector>

#include "ui/UIPanelBase.h"

namespace engine {
class Button;
}
class GuideMaskNew;

class GuideNewPanel : public UIPanelBase {
 public:
  static constexpr const char* kStepKey = "new_guide_tip";
  static constexpr int kPages = 3;

  std::vector<engine::Ref<engine::Transform>> steps;  // the pages "step1" … "step3"
  engine::Ref<engine::Button> cliclArea;              // the full-screen button
  int step = 1;

  void ShowUI(const PanelArgs& args) override;
  void OnClickArea();
  void SetTargetByStep(int index);

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  engine::Ref<GuideMaskNew> guideMask_;
};

// A two-page variant of the introduction; the second page's button ends it as the last page does.
class GuideTipPanel : public UIPanelBase {
 public:
  engine::Ref<engine::GameObject> guide1, guide2;

  void ShowUI(const PanelArgs& args) override;
  void Button1Click();
  void Button2Click();

  static void RegisterType();

 protected:
  void Awake() override;
};
