#pragma once
// Frames of a test's screen for a person to look at. With BB_PANEL_SHOTS set to a folder, Save(name)
// writes name_<LANG>.png there; BB_PANEL_LANG (English by default) picks the game's language, so
// construct it after the game has booted.
#include <cstdlib>
#include <filesystem>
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

}  // namespace harness
