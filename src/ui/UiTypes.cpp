#include "ui/UiTypes.h"

#include "locale/LocalComponents.h"
#include "ui/UIPanelBase.h"
#include "ui/UIPanelManager.h"

void RegisterUiLocaleTypes() {
  UIPanelBase::RegisterType();
  UIPanelManager::RegisterType();
  LocalText::RegisterType();
  LocalImage::RegisterType();
  LoaclSprite::RegisterType();
}
