// settings.json in the player's data folder, overlaid on the shipped one and read by the game's
// consumers of each value.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzContext.h"
#include "config/GameConst.h"
#include "net/SDKConfig.h"
#include "sdk/DesktopNative.h"
#include "sdk/LMUtils.h"
#include "sdk/SettingsFile.h"

namespace {
// Set once at initialization and shared by every input. It is at namespace scope so that the
// captureless exit handler can reach it.
std::filesystem::path dataDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::World();
  // The process id keeps fuzzers running side by side from overwriting each other's settings.json.
  dataDir = std::filesystem::temp_directory_path() / ("bb-fuzz-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  // Registered after dataDir was constructed, so at a normal exit it runs before that path is
  // destroyed.
  std::atexit([] { std::filesystem::remove_all(dataDir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The inner scope closes the stream, flushing the bytes to disk before Reload. Truncation
    // matters too: a 10-byte input after a 500-byte one must not keep the old tail.
    std::ofstream out(dataDir / "settings.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SettingsFile::Reload(dataDir.string());
  DesktopNative desktop;
  (void)desktop.CallRetString(LMUtils::ACTION_RETSTR_GET_VERSION_CODE, "");
  (void)desktop.CallRetString(LMUtils::ACTION_RETSTR_HAS_NOTCH_IN_SCREEN, "");
  (void)desktop.CallRetString(LMUtils::ACTION_VOID_LEAST_ONE_HAS_REWARDED, "");
  (void)GameConst::Email();
  (void)GameConst::TermsUrl();
  (void)GameConst::PrivacyUrl();
  (void)SDKConfig::LmUrl();
  (void)SDKConfig::RewardAdUnitID();
  (void)SettingsFile::Int("videoSeconds", 15);
  (void)SettingsFile::Bool("videoAvailable", true);
  return 0;
}
