#include "sdk/AttributionSdk.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsFile.h"

namespace {
std::string& DevKey() {
  static std::string key;
  return key;
}
}  // namespace

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
  DevKey() = devKey;
  engine::Log::Info("Attribution: initialised for app id \"{}\"{}", appId, devKey.empty() ? " without a dev key" : "");
}

void AttributionSdk::SetDebugLog(bool on) { debug_ = on; }

void AttributionSdk::Start() {
  started_ = true;
  engine::Log::Info("Attribution: started");
}

void AttributionSdk::TrackEvent(const std::string& name, const Values& values) {
  // A plain event also goes to the native layer's event tracking, which records it in the same
  // file: written here too, it would count twice.
  if (values.empty()) return;
  if (debug_) engine::Log::Info("Attribution: event \"{}\"", name);
  AnalyticsFile::Append(name, values);
}
