/*
 * Starts the attribution SDK from the configured key and app id, and writes what its callbacks
 * report to the log. Conversion data is parsed into a local struct just to log chosen fields, so
 * nothing outlives the call.
 */
#include "sdk/AttributionTool.h"

#include <nlohmann/json.hpp>

#include "config/GameConst.h"
#include "engine/core/Log.h"
#include "net/SDKConfig.h"
#include "sdk/AttributionSdk.h"

void AttributionTool::Setup() {
  AttributionSdk::Init(SDKConfig::AttributionKey(), SDKConfig::AttributionID());
  // Set before Start so that events tracked afterwards already follow the debug setting.
  AttributionSdk::SetDebugLog(GameConst::IsDebug);
  AttributionSdk::Start();
}

void AttributionTool::onConversionDataSuccess(const std::string& coversionInfo) {
  engine::Log::Info("Attribution: conversion data {}", coversionInfo);
  ConversionData data;
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // one check covers both broken text and valid JSON such as [1].
  const auto j = nlohmann::json::parse(coversionInfo, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warn("Attribution: conversion data is not a JSON object");
    return;
  }
  if (auto it = j.find("is_first_launch"); it != j.end() && it->is_boolean()) data.is_first_launch = it->get<bool>();
  // The pairs hold pointers into data, so one loop fills three fields. A key that is missing or
  // not text leaves its field empty.
  for (auto [key, field] : {std::pair{"install_time", &data.install_time}, std::pair{"af_status", &data.af_status},
                            std::pair{"media_source", &data.media_source}}) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) *field = it->get<std::string>();
  }
  engine::Log::Info("Attribution: first launch {}, status \"{}\", source \"{}\"", data.is_first_launch,
                    data.af_status, data.media_source);
}

void AttributionTool::onConversionDataFail(const std::string& error) {
  engine::Log::Warn("Attribution: conversion data failed: {}", error);
}

void AttributionTool::onAppOpenAttribution(const std::string& attributionData) {
  engine::Log::Info("Attribution: app open attribution {}", attributionData);
}

void AttributionTool::onAppOpenAttributionFailure(const std::string& error) {
  engine::Log::Warn("Attribution: app open attribution failed: {}", error);
}

void AttributionTool::onGetConversionData() {
  // The desktop stand-in has no install to attribute.
  engine::Log::Info("Attribution: no conversion data on this platform");
}
