/*
 * Calls RegisterType of each localising component; a new one needs its line here.
 */
#include "locale/LocaleTypes.h"

#include "locale/LocalComponents.h"

void RegisterLocaleTypes() {
  LocalText::RegisterType();
  LocalImage::RegisterType();
  LoaclSprite::RegisterType();
}
