/*
 * Picks gem sprites, moves the main camera between two fixed positions, and registers the scene
 * references under the names the type registry knows them by.
 */
#include "runtime/GameObjectCenter.h"

#include "engine/core/TypeRegistry.h"

engine::Sprite GameObjectCenter::GetGemsSprById(int id) const {
  // For id 13 the index is 3. Id 9 would wrap to a huge unsigned number, so the range is tested on
  // the signed difference. With 5 sprites, id 17 gives index 7 and falls back to the first; an
  // empty list gives a default sprite.
  size_t index = static_cast<size_t>(id - 10);
  if (id - 10 >= 0 && id - 10 <= 10 && index < gemsSpr.size()) return gemsSpr[index];
  return gemsSpr.empty() ? engine::Sprite() : gemsSpr.front();
}

void GameObjectCenter::SetCamera2Normal() {
  // Only the position changes; rotation stays as it is.
  if (mainCamera) mainCamera->transform().SetPosition({0.0f, 63.0f, 54.0f});
}

void GameObjectCenter::SetCamera2GoldRush() {
  if (mainCamera) mainCamera->transform().SetPosition({158.0f, 63.0f, 43.0f});
}

void GameObjectCenter::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GameObjectCenter>("GameObjectCenter")
      .Field("bulletParent", &GameObjectCenter::bulletParent)
      .Field("brickParent", &GameObjectCenter::brickParent)
      .Field("guideParent", &GameObjectCenter::guideParent)
      .Field("lineParent", &GameObjectCenter::lineParent)
      .Field("effParent", &GameObjectCenter::effParent)
      .Field("spBrickParent", &GameObjectCenter::spBrickParent)
      .Field("tanksParent", &GameObjectCenter::tanksParent)
      .Field("goldRushBrickParent", &GameObjectCenter::goldRushBrickParent)
      .Field("goldRushRoot", &GameObjectCenter::goldRushRoot)
      .Field("guideStep2Pos", &GameObjectCenter::guideStep2Pos)
      .Field("lineEnd1", &GameObjectCenter::lineEnd1)
      .Field("lineEnd2", &GameObjectCenter::lineEnd2)
      .Field("uiCamera", &GameObjectCenter::uiCamera)
      .Field("mainCamera", &GameObjectCenter::mainCamera)
      .Field("gemsSpr", &GameObjectCenter::gemsSpr);
}
