#include "app/GameTypes.h"

#include "app/GameController.h"
#include "audio/BackgroundMusic.h"
#include "app/GameObjectCenter.h"
#include "app/LMApplication.h"
#include "app/LoadingBar.h"
#include "app/LoadController.h"
#include "app/MainThread.h"
#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "battle/BrickHitTrigger.h"
#include "battle/BrickLineAttr.h"
#include "battle/CurrencyCounters.h"
#include "battle/FightEffectController.h"
#include "battle/TextShowAni.h"
#include "battle/MotionTypes.h"
#include "battle/BulletAttr.h"
#include "battle/BulletRecoverTrigger.h"
#include "battle/TankAttr.h"
#include "battle/TankFightController.h"
#include "board/BottomBtnController.h"
#include "board/BuffController.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "events/UClickListener.h"
#include "panels/BalancePanel.h"
#include "panels/BossPanels.h"
#include "panels/ElitePanels.h"
#include "panels/MenuPanel.h"
#include "panels/PaypalPanel.h"
#include "panels/StageRewardPanel.h"
#include "pool/GameFactory.h"
#include "ui/UiTypes.h"
#include "util/UtilTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  auto& types = engine::TypeRegistry::Global();
  types.Register<ApplicationScene>("ApplicationScene");
  types.Register<LoadController>("LoadController");
  types.Register<MainThread>("MainThread");
  types.Register<LoadingBar>("LoadingBar").Field("fill", &LoadingBar::fill).Field("controller", &LoadingBar::controller);
  types.Register<UClickListener>("UClickListener").Field("mData", &UClickListener::mData);
  GameObjectCenter::RegisterType();
  GameController::RegisterType();
  types.Register<BackgroundMusic>("BackgroundMusic")
      .Field("track", &BackgroundMusic::track)
      .Field("volume", &BackgroundMusic::volume);
  GameConfig::RegisterType();
  GameFactory::RegisterType();
  RegisterBattleMotionTypes();
  TankAttr::RegisterType();
  BulletAttr::RegisterType();
  BulletRecoverTrigger::RegisterType();
  TankFightController::RegisterType();
  TankController::RegisterType();
  FightEffectController::RegisterType();
  BrickAttr::RegisterType();
  BrickHitTrigger::RegisterType();
  BrickController::RegisterType();
  BrickLineAttr::RegisterType();
  TextShowAni::RegisterType();
  ScoreController::RegisterType();
  ChipsContoller::RegisterType();
  CoinsController::RegisterType();
  BottomBtnController::RegisterType();
  types.Register<BuffController>("BuffController").Field("autoMerge", &BuffController::autoMerge);
  RegisterUiLocaleTypes();
  // Panels after the panel base they inherit from.
  MenuPanel::RegisterType();
  BalancePanel::RegisterType();
  PaypalPanel::RegisterType();
  StageRewardPanel::RegisterType();
  BossComingPanel::RegisterType();
  BossSuccessPanel::RegisterType();
  LevelFailedPanel::RegisterType();
  EliteComingPanel::RegisterType();
  EliteRewardPanel::RegisterType();
  RegisterUtilTypes();
}
