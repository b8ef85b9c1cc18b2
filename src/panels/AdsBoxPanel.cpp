/*
 * Offers a video for the box in one board cell. ShowUI takes the cell and level from its arguments
 * and refreshes the text and picture; discarding destroys the box at once, while watching opens it
 * from the video's callback.
 */
#include "panels/AdsBoxPanel.h"

#include <string>

#include "audio/LMSound2D.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "play/Managers.h"
#include "services/ADManager.h"
#include "ui/ChildBinder.h"
#include "util/QString.h"

namespace {
// Arguments may come as numbers or as their text.
int IntArg(const PanelArgs& args, size_t i, int fallback) {
  if (const int* v = args.Get<int>(i)) return *v;
  if (const std::string* s = args.Get<std::string>(i)) {
    try {
      // stoi throws on text without a leading number and on overflow, and both end in the
      // fallback; "12x" still gives 12.
      return std::stoi(*s);
    } catch (const std::exception&) {
    }
  }
  return fallback;
}
}  // namespace

void AdsBoxPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(btnClose, "bg/back", [this] { OnClickDiscard(); });
  ui.Bind(btnAD, "bg/btn", [this] { OnClickWatch(); });
  ui.Bind(desc, "bg/Text").Bind(icon, "bg/Image/ImgFort");
}

void AdsBoxPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  index = IntArg(args, 0, -1);
  level = IntArg(args, 1, 1);
  Refresh();
}

void AdsBoxPanel::Refresh() {
  if (desc) desc->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_get_congratulations), level);
  if (icon) LocalManager::SetSpriteByPath(icon.get(), "Things/Tank/Sprites/" + std::to_string(level), true);
}

void AdsBoxPanel::OnClickDiscard() {
  LMSound2D::PlayEffectOneShot("open_box", 1.0f);
  if (TankController* board = TankController::Instance()) board->DestroyObj(index);
  HideSelf(*this);
}

void AdsBoxPanel::OnClickWatch() {
  LMSound2D::PlayEffectOneShot("open_box", 1.0f);
  Platform::EventTrigger("ADBox_click_AD");
  // Copied, because the panel may be shown for another cell before the video ends.
  const int cell = index;
  // The callback can outlive the panel, so it tests this reference before hiding. Counting the
  // video and opening the box do not depend on the panel.
  engine::Ref<AdsBoxPanel> self(this);
  ADManager::PlayRewardVideo(ADType::TankBox, [self, cell] {
    Data().AddGetAdsBoxTimes(1, false);
    if (TankController* board = TankController::Instance()) board->OpenAdsBox(cell);
    if (self) HideSelf(*self);
  });
}

void AdsBoxPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<AdsBoxPanel>("AdsBoxPanel").Inherit<UIPanelBase>();
}
