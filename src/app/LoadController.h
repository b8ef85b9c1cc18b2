#pragma once
// Prepares every global service in a fixed order, then loads the play scene once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"

class LoadController : public engine::Behaviour {
 public:
  // A start-up option (--lang): the language to switch to once the start-up language is set, so a
  // screen can be tried in another language. Empty keeps the start-up language.
  static inline std::string startLanguage;
  // A start-up option (--away): seconds to move the saved quit time back, so the start meets the
  // offline reward of that long an absence. Used once, by the first set-up after it is set.
  static inline int64_t startAwaySeconds = 0;

  bool LoadSuccess = false;

  // The whole global set-up, in its fixed order.
  void SetupSDK();
  void LoadGameScene();
  // Progress of the play scene's load, 0–1, for the loading bar.
  float Progress() const;
  // The engine's scene-loaded report: the first one for "LoadScene" starts the play scene's load.
  void SceneDidLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  std::shared_ptr<engine::AsyncOperation> loading_;
};
