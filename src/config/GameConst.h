#pragma once
// Constants of the game; the support address and the two web pages are deployment settings.
#include <string>

struct GameConst {
  static constexpr bool IsTest = false;
  // Debug runs (--debug) show the debug button and the frame-rate overlay.
  static inline bool IsDebug = false;
  static constexpr const char* GameName = "Block Bastion";
  static constexpr float UsdBrickWorth = 0.01f;
  static constexpr int NormalBrickWorth = 10;

  // The app's version code from the native layer.
  static int GeneralVesion();
  static int ServerVesion() { return 1; }
  static std::string Email();
  static std::string TermsUrl();
  static std::string PrivacyUrl();
};
