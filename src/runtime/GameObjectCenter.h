#pragma once
// The play scene's shared parents, anchors, cameras and gem sprites, set in the scene.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "runtime/SingletonBase.h"

class GameObjectCenter : public MonoSingleton<GameObjectCenter> {
 public:
  static GameObjectCenter* current() { return Instance(); }

  engine::Ref<engine::Transform> bulletParent, brickParent, guideParent, lineParent, effParent, spBrickParent,
      tanksParent, goldRushBrickParent, goldRushRoot, guideStep2Pos, lineEnd1, lineEnd2;
  engine::Ref<engine::Camera> uiCamera, mainCamera;
  std::vector<engine::Sprite> gemsSpr;  // index = gem id − 10

  // The sprite of gem `id` (10–20); the first one for any other id.
  engine::Sprite GetGemsSprById(int id) const;
  void SetCamera2Normal();
  void SetCamera2GoldRush();

  static void RegisterType();

 protected:

 private:
};
