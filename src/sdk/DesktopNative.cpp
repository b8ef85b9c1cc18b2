#include "sdk/DesktopNative.h"

#include "engine/core/Log.h"
#include "sdk/AdvertisingId.h"
#include "sdk/AnalyticsFile.h"
#include "sdk/NativeActions.h"
#include "sdk/NativeMessages.h"
#include "sdk/SettingsFile.h"
#include "sdk/VideoOverlay.h"

namespace {
// "Y;unit" or "N;unit": the ad unit after the first ";".
std::string AdUnitOf(const std::string& param) {
  size_t at = param.find(';');
  if (at == std::string::npos) {
    engine::Log::Warn("Native action {} came without an ad unit", NativeActions::ACTION_VOID_PLAY_HIGHER_REWARDED);
    return {};
  }
  return param.substr(at + 1);
}

double VideoSeconds() {
  constexpr const char* kKey = "videoSeconds";
  const int fallback = VideoOverlay::kDefaultSeconds;
  // Tested first so that an absent setting takes the default quietly, while one that is present
  // but out of range is reported.
  if (!SettingsFile::Has(kKey)) return fallback;
  int seconds = SettingsFile::Int(kKey, -1);
  if (seconds < 1 || seconds > VideoOverlay::kMaxSeconds) {
    engine::Log::Warn("Setting {} must be a whole number of seconds from 1 to {}; {} s are used", kKey,
                      VideoOverlay::kMaxSeconds, fallback);
    return fallback;
  }
  return seconds;
}
}  // namespace

void DesktopNative::CallVoid(int action, const std::string& param) {
  switch (action) {
    case NativeActions::ACTION_VOID_TRACK_EVENT: TrackEvent(param); return;
    case NativeActions::ACTION_VOID_PLAY_HIGHER_REWARDED: PlayVideo(param); return;
    case NativeActions::ACTION_VOID_TRY_GET_GAID: AdvertisingId::SendDesktopAnswer(); return;
    case NativeActions::ACTION_VOID_SET_ADS_UNIT_ID: {
      // Ad units are ids, not secrets; the videos here come from the overlay whatever the unit.
      const size_t at = param.find(';');
      engine::Log::Info("Native action {}: reward ad unit {}, interstitial ad unit {}", action, param.substr(0, at),
                        at == std::string::npos ? "" : param.substr(at + 1));
      return;
    }
    case NativeActions::ACTION_VOID_INIT_LUMO_ADS:
      // The parameter is the ads key and secret: only the fact is logged.
      engine::Log::Info("Native action {}: the maker's ad source is started", action);
      return;
    case NativeActions::ACTION_VOID_CALLBACK_VIBRATE: return;  // a desktop cannot buzz
    default:
      // The parameter may carry keys (ads app key and secret), so only the action is logged.
      engine::Log::Info("Native action {} is not available on this platform", action);
      return;
  }
}

std::string DesktopNative::CallRetString(int action, const std::string& /*param*/) {
  switch (action) {
    case NativeActions::ACTION_RETSTR_GET_VERSION_CODE: return std::to_string(SettingsFile::Int("versionCode", 1));
    case NativeActions::ACTION_RETSTR_HAS_NOTCH_IN_SCREEN: return SettingsFile::Bool("hasNotch", false) ? "Y" : "N";
    case NativeActions::ACTION_VOID_LEAST_ONE_HAS_REWARDED: return VideoReady() ? "Y" : "N";
    default:
      engine::Log::Info("Native action {} is not available on this platform; answered N", action);
      return "N";
  }
}

bool DesktopNative::VideoReady() {
  engine::World* world = engine::World::Current();
  // The null test must come first, since Mode takes the world by reference.
  if (!world || VideoOverlay::Mode(*world) == VideoMode::None) return false;
  if (!SettingsFile::Bool("videoAvailable", true)) return false;
  const VideoOverlay* overlay = world->GetSystem<VideoOverlay>();
  // The overlay may not exist until PlayVideo adds it; a missing one counts as not showing.
  return !(overlay && overlay->showing());
}

void DesktopNative::PlayVideo(const std::string& param) {
  // The first value is the race-mode flag, which means nothing here; only the ad unit is logged.
  std::string adUnit = AdUnitOf(param);
  engine::Log::Info("Native action {}: rewarded video for ad unit {}", NativeActions::ACTION_VOID_PLAY_HIGHER_REWARDED,
                    adUnit);
  engine::World* world = engine::World::Current();
  if (world) {
    if (VideoOverlay* overlay = world->GetSystem<VideoOverlay>(); overlay && overlay->showing()) {
      engine::Log::Warn("A rewarded video is already showing; action {} is ignored",
                        NativeActions::ACTION_VOID_PLAY_HIGHER_REWARDED);
      return;
    }
  }
  if (!VideoReady()) {
    // The game asks before it plays; if it did not, it hears that the play failed rather than nothing.
    engine::Log::Warn("No rewarded video can show now; action {} answered with a failed play",
                      NativeActions::ACTION_VOID_PLAY_HIGHER_REWARDED);
    NativeMessages::Send(VideoOverlay::kMessageTag, "", NativeActions::ACTION_VOID_NETWORK_REWARDED_PLAY_FAILED);
    return;
  }
  world->GetOrAddSystem<VideoOverlay>().Open(std::move(adUnit), VideoSeconds());
}

void DesktopNative::TrackEvent(const std::string& name) { AnalyticsFile::Append(name); }
