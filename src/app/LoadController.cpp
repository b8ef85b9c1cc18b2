#include "app/LoadController.h"

#include "board/StoreManager.h"
#include "battle/LevelConfig.h"
#include "board/TankConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"

namespace {
template <class T>
void SetupOne(const char* name) {
  engine::Log::Info(">>>>>Setup {}", name);
  T::Instance().Setup();
}
}  // namespace

void LoadController::Awake() {
  SetupSDK();
  listener_ = gameObject().world().scenes().AddLoadedListener(
      [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneDidLoaded(scene, mode); });
}

void LoadController::OnDestroy() {
  if (listener_) gameObject().world().scenes().RemoveLoadedListener(listener_);
}

void LoadController::SetupSDK() {
  engine::Log::SetEnabled(true);
  engine::JsonMapper::RegisterStandardConverters();
  // The global managers and tables, in the order they depend on each other. Managers of systems
  // that are not part of this build yet join this list with their systems.
  SetupOne<PlayerManager>("PlayerManager");
  SetupOne<TankConfig>("TankConfig");
  SetupOne<LevelConfig>("LevelConfig");
  SetupOne<StoreManager>("StoreManager");
  SetupOne<LocalManager>("LocalManager");
  LocalManager::Instance().LocalizationChanged();
  if (!startLanguage.empty()) {
    if (auto language = LanguageFromName(startLanguage)) {
      LocalManager::Instance().ReplaceLanguage(*language);
    } else {
      engine::Log::Warn("No language \"{}\"; the game stays in US", startLanguage);
    }
  }
}

void LoadController::SceneDidLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.name() != "LoadScene" || LoadSuccess) return;
  LoadSuccess = true;
  LoadGameScene();
}

void LoadController::LoadGameScene() {
  Platform::EventTrigger("Game_start");
  loading_ = gameObject().world().scenes().LoadSceneAsync("GameScene");
}

float LoadController::Progress() const { return loading_ ? loading_->progress : 0.0f; }
