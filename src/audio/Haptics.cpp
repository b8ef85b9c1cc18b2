/*
 * Passes a vibration to LMUtils only once player data exists and GetTapTic allows it.
 */
#include "audio/Haptics.h"

#include "data/PlayerManager.h"
#include "sdk/LMUtils.h"

void Haptics::Vibrate() {
  if (PlayerManager::HasInstance() && PlayerManager::Instance().mPlayerData.GetTapTic()) LMUtils::Vibrate();
}
