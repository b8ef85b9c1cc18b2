/*
 * Gathers the RegisterType calls of the tutorial's masks and panels; a new class needs its line
 * here.
 */
#include "guide/GuideTypes.h"

#include "guide/GuideMask.h"
#include "guide/GuideNewPanel.h"
#include "guide/GuidePanel.h"

void RegisterGuideTypes() {
  GuideMask::RegisterType();
  GuideMaskNew::RegisterType();
  GuidePanel::RegisterType();
  GuideNewPanel::RegisterType();
  GuideTipPanel::RegisterType();
}
