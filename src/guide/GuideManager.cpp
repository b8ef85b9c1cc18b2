#include "guide/GuideManager.h"

#include "config/GameConfig.h"
#include "data/PlayerManager.h"

void GuideManager::Next() {
  PlayerInfo& info = PlayerManager::Instance().mPlayerInfo;
  const int s = info.GetGuideIndex();
  if (s >= 4 && speed > 0.0f) {
    if (GameConfig* config = GameConfig::Instance()) config->brickSpeed = speed;
  }
  if (s <= 8) {
    info.SetGuideIndex(s + 1);
    StartGuide();
  }
}

void GuideManager::StartGuide() {
  const int s = PlayerManager::Instance().mPlayerInfo.GetGuideIndex();
  if (s == 1) {
    // The bricks wait while the player learns to buy.
    if (GameConfig* config = GameConfig::Instance()) {
      speed = config->brickSpeed;
      config->brickSpeed = 0.0f;
    }
  }
  if (s < 1 || s > 8) EndedGuide();
}

GuideIndex GuideManager::GetGuide() const {
  switch (PlayerManager::Instance().mPlayerInfo.GetGuideIndex()) {
    case 1: case 2: case 5: case 6: return GuideIndex::Buy;
    case 3: case 7: case 8: return GuideIndex::Merge;
    case 4: return GuideIndex::Battle1;
    default: return GuideIndex::None;
  }
}
