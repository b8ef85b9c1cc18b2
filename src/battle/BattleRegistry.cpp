/*
 * Hands the battle's types to the engine's type registry, each through its own static
 * RegisterType, in one call. GoldRushHitTrigger, ScoreController, ChipsContoller and
 * CoinsController have no header named after them here; their declarations come in through the
 * headers that are included, so those includes must stay.
 */
#include "battle/BattleRegistry.h"

#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "battle/BrickHitTrigger.h"
#include "battle/BrickLineAttr.h"
#include "battle/CurrencyCounters.h"
#include "battle/EliteBrickAttr.h"
#include "battle/FightEffectController.h"
#include "battle/GoldRushBrickAttr.h"
#include "battle/GoldenRushController.h"
#include "battle/TankFightController.h"
#include "battle/TextShowAni.h"

void RegisterBattleTypes() {
  TankFightController::RegisterType();
  FightEffectController::RegisterType();
  BrickAttr::RegisterType();
  BrickHitTrigger::RegisterType();
  EliteBrickAttr::RegisterType();
  BrickController::RegisterType();
  BrickLineAttr::RegisterType();
  TextShowAni::RegisterType();
  GoldenRushController::RegisterType();
  GoldRushBrickAttr::RegisterType();
  GoldRushHitTrigger::RegisterType();
  ScoreController::RegisterType();
  ChipsContoller::RegisterType();
  CoinsController::RegisterType();
}
