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
#include "motion/MotionTypes.h"
#include "turret/BulletAttr.h"
#include "turret/BulletRecoverTrigger.h"
#include "turret/TankAttr.h"

void RegisterBattleTypes() {
  RegisterBattleMotionTypes();
  TankAttr::RegisterType();
  BulletAttr::RegisterType();
  BulletRecoverTrigger::RegisterType();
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
