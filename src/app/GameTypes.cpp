#include "app/GameTypes.h"

#include "app/BackKey.h"
#include "app/LMApplication.h"
#include "app/LoadController.h"
#include "app/LoadingBar.h"
#include "audio/BackgroundMusic.h"
#include "battle/BattleRegistry.h"
#include "board/BoardTypes.h"
#include "config/GameConfig.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "events/UClickListener.h"
#include "guide/GuideTypes.h"
#include "locale/LocaleTypes.h"
#include "motion/MotionTypes.h"
#include "panels/PanelTypes.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "runtime/MainThread.h"
#include "turret/TurretTypes.h"
#include "ui/DialogBase.h"
#include "ui/UiTypes.h"
#include "util/Common.h"

// Each folder registers its own types; a type that inherits finds its base when first looked up, so
// the order of these calls does not matter.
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
  BuffController::RegisterType();
  BackKey::RegisterType();
  // Dialogs sit below the sound layer and play their clicks through it.
  DialogBase::playSoundEffect = [](const std::string& key) { Common::PlaySoundEffect(key); };
  types.Register<BackgroundMusic>("BackgroundMusic")
      .Field("track", &BackgroundMusic::track)
      .Field("volume", &BackgroundMusic::volume);
  GameConfig::RegisterType();
  GameFactory::RegisterType();
  RegisterMotionTypes();
  RegisterTurretTypes();
  RegisterBattleTypes();
  RegisterBoardTypes();
  RegisterPanelTypes();
  RegisterGuideTypes();
  RegisterUiTypes();
  RegisterLocaleTypes();
}
