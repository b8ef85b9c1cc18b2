/*
 * Runs the introduction in two forms and hands over to the guided steps when either ends.
 * GuideNewPanel keeps a 1-based page number: a tap raises it, stores it and has SetTargetByStep
 * switch the pages and move the mask's cut-out. GuideTipPanel just swaps two objects and stores no
 * page. Both finish through FinishIntroduction, which alone sets the profile's tips flag.
 */
#include "guide/GuideNewPanel.h"

#include <string>

#include "data/PlayerInfo.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "guide/GuideManager.h"
#include "guide/GuideMask.h"
#include "net/Platform.h"
#include "play/Managers.h"
#include "runtime/GameObjectCenter.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace {

// The introduction is over: the first tip never shows again and the guided steps may begin.
void FinishIntroduction() {
  // The flag must be set before ResumeSequence, which checks it and would otherwise show nothing.
  Info().SetGuideTips(true);
  engine::SaveStore::CommitSoon();
  GuideManager::Instance().ResumeSequence();
}

}  // namespace

void GuideNewPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(guideMask_, "Mask");
  steps.clear();
  // Page i lands at index i - 1, which SetTargetByStep counts on.
  for (int i = 1; i <= kPages; ++i) steps.push_back(ui.Get<engine::Transform>("step" + std::to_string(i)));
  cliclArea = ui.Button("Button", [this] { OnClickArea(); });
  step = engine::SaveStore::GetInt(kStepKey, 1);
  // A stored 0 or 4 would match no page and leave the panel without one, so it falls back to 1,
  // after the log has taken the bad value.
  if (step < 1 || step > kPages) {
    engine::Log::Warn("{} {} is no page of the introduction; page 1 shown", kStepKey, step);
    step = 1;
  }
}

void GuideNewPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  SetTargetByStep(step);
}

void GuideNewPanel::OnClickArea() {
  if (step > kPages) return;  // a tap during the closing animation
  ++step;
  // Tapping on page 3 makes step 4, which ends the introduction and is not stored: the saved page
  // stays within 1 to 3.
  if (step > kPages) {
    HideSelf(*this);
    FinishIntroduction();
    return;
  }
  engine::SaveStore::SetInt(kStepKey, step);
  SetTargetByStep(step);
}

void GuideNewPanel::SetTargetByStep(int index) {
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    if (steps[static_cast<size_t>(i)]) steps[static_cast<size_t>(i)]->gameObject().SetActive(i + 1 == index);
  }
  // An unknown or missing page leaves the mask's cut-out as it was; the other pages are already
  // hidden by then.
  if (index < 1 || index > static_cast<int>(steps.size()) || !steps[static_cast<size_t>(index - 1)]) return;
  engine::Transform& page = *steps[static_cast<size_t>(index - 1)];
  engine::Transform* pageMask = page.Find("mask");
  if (index == 2) {
    // The page points at the battle slots wherever the camera shows them.
    GameObjectCenter* center = GameObjectCenter::Instance();
    if (center && center->guideStep2Pos && pageMask) {
      // The conversion gives a point in the page's own space, so it can serve directly as a local
      // position. The image goes 218 above it and stays centred: a point at y -300 puts the image
      // at y -82.
      const glm::vec2 point = GameTools::ChangePosition(center->guideStep2Pos->position(), page);
      pageMask->SetLocalPosition(glm::vec3(point, 0.0f));
      if (engine::Transform* image = page.Find("Image")) image->SetLocalPosition(glm::vec3(0.0f, point.y + 218.0f, 0.0f));
    }
  } else if (index == 3 && pageMask && Platform::HasNotchInScreen()) {
    pageMask->SetLocalPosition(pageMask->localPosition() + glm::vec3(0.0f, -45.0f, 0.0f));
  }
  // This comes last because SetTarget measures the rectangle's corners at once; moving the page's
  // mask afterwards would leave the cut-out behind. A null target clears the cut-out, and the
  // whole screen is dark.
  if (guideMask_) guideMask_->SetTarget(pageMask ? pageMask->gameObject().GetComponent<engine::RectTransform>() : nullptr);
}

void GuideNewPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GuideNewPanel>("GuideNewPanel").Inherit<UIPanelBase>();
}

void GuideTipPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(guide1, "Guide1").Bind(guide2, "Guide2");
  ui.Button("Guide1/button", [this] { Button1Click(); });
  ui.Button("Guide2/button", [this] { Button2Click(); });
}

// Each showing starts again at the first page, whatever page was open when the panel was last
// hidden.
void GuideTipPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  if (guide1) guide1->SetActive(true);
  if (guide2) guide2->SetActive(false);
}

void GuideTipPanel::Button1Click() {
  if (guide1) guide1->SetActive(false);
  if (guide2) guide2->SetActive(true);
}

void GuideTipPanel::Button2Click() {
  HideSelf(*this);
  FinishIntroduction();
}

void GuideTipPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<GuideTipPanel>("GuideTipPanel").Inherit<UIPanelBase>();
}
