#pragma once
// A tank on the board and, in a battle slot, a turret. The board sets its state; the aiming and
// firing that act on the Fighting state belong to the battle.
#include "board/TankConfig.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"
#include "pool/PoolItemBase.h"

// Turret states; the board moves tanks between them.
enum class TankState : int { None = 0, Normal = 1, SpeedUP = 2, DragIng = 3, Merge = 4, AutoMerge = 5, Fighting = 6 };

class TankAttr : public PoolItemBase {
 public:
  int level = 1;
  TankDataModel data;
  engine::Ref<engine::TextMesh> levelLabel;
  TankState state = TankState::None;

  void SetTankState(TankState s) { state = s; }
  TankState GetTankState() const { return state; }

  static void RegisterType();

 protected:
  void Start() override;
};
