#include "sdk/DesktopNative.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/LMUtils.h"
#include "sdk/SettingsFile.h"
#include "sdk/VideoOverlay.h"

namespace {
constexpr const char* kAnalyticsFile = "analytics.jsonl";

// "Y;unit" or "N;unit": the ad unit after the first ";".
std::string AdUnitOf(const std::string& param) {
  size_t at = param.find(';');
  if (at == std::string::npos) {
    engine::Log::Warn("Native action {} came without an ad unit", LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED);
    return {};
  }
  return param.substr(at + 1);
}

double VideoSeconds() {
  constexpr const char* kKey = "videoSeconds";
  const int fallback = VideoOverlay::kDefaultSeconds;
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
    case LMUtils::ACTION_VOID_TRACK_EVENT: TrackEvent(param); return;
    case LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED: PlayVideo(param); return;
    default:
      // The parameter may carry keys (ads app key and secret), so only the action is logged.
      engine::Log::Info("Native action {} is not available on this platform", action);
      return;
  }
}

std::string DesktopNative::CallRetString(int action, const std::string& /*param*/) {
  switch (action) {
    case LMUtils::ACTION_RETSTR_GET_VERSION_CODE: return std::to_string(SettingsFile::Int("versionCode", 1));
    case LMUtils::ACTION_RETSTR_HAS_NOTCH_IN_SCREEN: return SettingsFile::Bool("hasNotch", false) ? "Y" : "N";
    case LMUtils::ACTION_VOID_LEAST_ONE_HAS_REWARDED: return VideoReady() ? "Y" : "N";
    default:
      engine::Log::Info("Native action {} is not available on this platform; answered N", action);
      return "N";
  }
}

bool DesktopNative::VideoReady() {
  engine::World* world = engine::World::Current();
  if (!world || VideoOverlay::Mode(*world) == VideoMode::None) return false;
  if (!SettingsFile::Bool("videoAvailable", true)) return false;
  const VideoOverlay* overlay = world->GetSystem<VideoOverlay>();
  return !(overlay && overlay->showing());
}

void DesktopNative::PlayVideo(const std::string& param) {
  // The first value is the race-mode flag, which means nothing here; only the ad unit is logged.
  std::string adUnit = AdUnitOf(param);
  engine::Log::Info("Native action {}: rewarded video for ad unit {}", LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED, adUnit);
  engine::World* world = engine::World::Current();
  if (world) {
    if (VideoOverlay* overlay = world->GetSystem<VideoOverlay>(); overlay && overlay->showing()) {
      engine::Log::Warn("A rewarded video is already showing; action {} is ignored", LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED);
      return;
    }
  }
  if (!VideoReady()) {
    // The game asks before it plays; if it did not, it hears that the play failed rather than nothing.
    engine::Log::Warn("No rewarded video can show now; action {} answered with a failed play",
                      LMUtils::ACTION_VOID_PLAY_HIGHER_REWARDED);
    NativeChannel::SendMessage(VideoOverlay::kMessageTag, "", LMUtils::ACTION_VOID_NETWORK_REWARDED_PLAY_FAILED);
    return;
  }
  world->GetOrAddSystem<VideoOverlay>().Open(std::move(adUnit), VideoSeconds());
}

void DesktopNative::TrackEvent(const std::string& name) {
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  nlohmann::json line{{"time_ms", ms}, {"event", name}};
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  const std::string shownName = nlohmann::json(name).dump(-1, ' ', false, kReplace);
  std::string text;
  try {
    text = line.dump();
  } catch (const nlohmann::json::type_error&) {
    // A broken byte in a name must cost neither the event nor the frame: it is kept as U+FFFD.
    text = line.dump(-1, ' ', false, kReplace);
    engine::Log::Warn("Analytics event {} is not valid UTF-8; recorded with its broken bytes replaced", shownName);
  }
  std::filesystem::path file = std::filesystem::path(dir) / kAnalyticsFile;
  RotateIfFull(file);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warn("Analytics event {} could not be recorded in {}", shownName, dir);
    return;
  }
  out << text << '\n';
}

void DesktopNative::RotateIfFull(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size < kAnalyticsMaxBytes) return;
  std::filesystem::path previous = file;
  previous += ".1";
  std::filesystem::rename(file, previous, ec);  // replaces the previous file
  if (!ec) return;
  // Without a rename the file still must not grow: start it again.
  std::error_code truncated;
  std::filesystem::resize_file(file, 0, truncated);
  if (!rotateWarned_) {
    rotateWarned_ = true;
    engine::Log::Warn("{} could not be renamed to {} ({}); {}", file.string(), previous.string(), ec.message(),
                      truncated ? "events may be lost" : "it was emptied instead");
  }
}
