#include "app/GameTypes.h"

#include "app/LMApplication.h"
#include "app/LoadController.h"
#include "app/MainThread.h"
#include "config/GameConfig.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "pool/GameFactory.h"
#include "ui/UiTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  auto& types = engine::TypeRegistry::Global();
  types.Register<ApplicationScene>("ApplicationScene");
  types.Register<LoadController>("LoadController");
  types.Register<MainThread>("MainThread");
  GameConfig::RegisterType();
  GameFactory::RegisterType();
  RegisterUiLocaleTypes();
}
