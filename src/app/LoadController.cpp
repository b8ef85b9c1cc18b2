#include "app/LoadController.h"

#include <utility>

#include "board/StoreManager.h"
#include "config/CheckInConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "engine/resources/Resources.h"
#include "guide/GuideManager.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "services/AttributionTool.h"
#include "services/SDKManager.h"
#include "tables/EliteConfig.h"
#include "tables/LevelConfig.h"
#include "tables/TankConfig.h"

namespace {
// False once the start-up has failed: nothing after a missing essential file is worth setting up.
template <class T>
bool SetupOne(const char* name) {
  if (engine::Application::startupFailed()) return false;
  engine::Log::Info(">>>>>Setup {}", name);
  T::Instance().Setup();
  return !engine::Application::startupFailed();
}

// Without a saved quit time the player counts as having left just now.
void MoveQuitTimeBack(int64_t seconds) {
  GameData& d = PlayerManager::Instance().mPlayerData;
  const int64_t now = TimeUtil::GetTimeStamp();
  const int64_t quit = d.GetLastQuitTime() > 0 ? d.GetLastQuitTime() : now;
  d.SetLastQuitTime(seconds < quit ? quit - seconds : 1, false);
  engine::Log::Info("Away {} s: the quit time moves back to {}", seconds, d.GetLastQuitTime());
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
  SetupOne<SDKManager>("SDKManager");
  SetupOne<AttributionTool>("AttributionTool");
  SetupOne<PlayerManager>("PlayerManager");
  if (startAwaySeconds > 0) MoveQuitTimeBack(std::exchange(startAwaySeconds, 0));
  SetupOne<GuideManager>("GuideManager");
  SetupOne<TankConfig>("TankConfig");
  SetupOne<CheckInConfig>("CheckInConfig");
  SetupOne<LevelConfig>("LevelConfig");
  SetupOne<StoreManager>("StoreManager");
  if (!SetupOne<LocalManager>("LocalManager")) return;
  SetupOne<EliteConfig>("EliteConfig");
  // The generated art's densities and borders: without them every sprite would show at the wrong size.
  if (std::string why; !engine::Resources::LoadArtManifest(why)) {
    engine::Application::FailStartup("art_manifest.json: " + why);
    return;
  }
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
  if (scene.name() != "LoadScene" || LoadSuccess || engine::Application::startupFailed()) return;
  LoadSuccess = true;
  LoadGameScene();
}

void LoadController::LoadGameScene() {
  Platform::EventTrigger("Game_start");
  loading_ = gameObject().world().scenes().LoadSceneAsync("GameScene");
  if (!loading_) engine::Application::FailStartup(gameObject().world().scenes().lastError());
}

void LoadController::Update() {
  // The play scene's file is read on the next frame; a file that cannot be used ends the load here.
  if (loading_ && loading_->isDone && !loading_->error.empty()) {
    engine::Application::FailStartup(loading_->error);
    loading_.reset();
  }
}

float LoadController::Progress() const { return loading_ ? loading_->progress : 0.0f; }
