#pragma once
// Frames of a test's screen for a person to look at. With BB_PANEL_SHOTS set to a folder, Save(name)
// writes name_<LANG>.png there; BB_PANEL_LANG (English by default) picks the game's language, so
// construct it after the game has booted.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "harness/Offscreen.h"
#include "locale/LanguageConfig.h"
#include "locale/LocalManager.h"

namespace harness {

class PanelShots {
 public:
  explicit PanelShots(Offscreen& screen) : screen_(screen) {
    if (const char* dir = std::getenv("BB_PANEL_SHOTS")) dir_ = dir;
    if (const char* lang = std::getenv("BB_PANEL_LANG")) lang_ = lang;
    if (auto language = LanguageFromName(lang_)) LocalManager::Instance().ReplaceLanguage(*language);
  }

  void Save(const std::string& name) {
    if (!dir_.empty()) screen_.display().SavePng((std::filesystem::path(dir_) / (name + "_" + lang_ + ".png")).string());
  }

 private:
  Offscreen& screen_;
  std::string dir_;
  std::string lang_ = "US";
};

// Shots for a test that draws no frames of its own: the screen is opened only with BB_PANEL_SHOTS set,
// since drawing every frame costs the test seconds. ok() is false only when it was asked for and failed.
class ShotsIfAsked {
 public:
  explicit ShotsIfAsked(TestWorld& game) {
    if (!std::getenv("BB_PANEL_SHOTS")) return;
    screen_.emplace(game);
    if (screen_->ok()) shots_.emplace(*screen_);
  }
  bool ok() const { return !screen_ || screen_->ok(); }
  void Save(const std::string& name) {
    if (shots_) shots_->Save(name);
  }

 private:
  std::optional<Offscreen> screen_;
  std::optional<PanelShots> shots_;
};

}  // namespace harness
