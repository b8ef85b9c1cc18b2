/*
 * Starts the attribution SDK with its key and id and turns the texts of its callbacks into log
 * lines. Conversion data is logged twice: first as a raw preview, then as the fields
 * ConversionData::Read finds in it. Nothing is kept between calls; the parsed data lives as long
 * as the callback.
 */
#include "services/AttributionTool.h"

#include <nlohmann/json.hpp>

#include "config/GameConst.h"
#include "engine/core/Log.h"
#include "net/HttpHelper.h"
#include "net/SDKConfig.h"
#include "sdk/AttributionSdk.h"

void AttributionTool::Setup() {
  AttributionSdk::Init(SDKConfig::AttributionKey(), SDKConfig::AttributionID());
  // Set between Init and Start, so the log level is already chosen when the SDK begins its work.
  AttributionSdk::SetDebugLog(GameConst::IsDebug);
  AttributionSdk::Start();
}

bool ConversionData::Read(const std::string& json, ConversionData& out) {
  // Parsing does not throw: broken text yields a discarded value, which is not an object, so the
  // answer is false and `out` stays untouched.
  const auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) return false;
  if (auto it = j.find("is_first_launch"); it != j.end() && it->is_boolean()) out.is_first_launch = it->get<bool>();
  // A missing or mistyped key leaves the field as the caller passed it. A reused `out` would
  // therefore keep old values; onConversionDataSuccess passes a fresh one.
  for (auto [key, field] : {std::pair{"install_time", &out.install_time}, std::pair{"af_status", &out.af_status},
                            std::pair{"media_source", &out.media_source}}) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) *field = it->get<std::string>();
  }
  return true;
}

void AttributionTool::onConversionDataSuccess(const std::string& coversionInfo) {
  // The SDK's text may be of any size or shape: the log gets a cut, printable preview.
  engine::Log::Info("Attribution: conversion data {}", HttpHelper::LogText(coversionInfo));
  ConversionData data;
  if (!ConversionData::Read(coversionInfo, data)) {
    engine::Log::Warn("Attribution: conversion data is not a JSON object");
    return;
  }
  engine::Log::Info("Attribution: first launch {}, status \"{}\", source \"{}\"", data.is_first_launch,
                    HttpHelper::LogText(data.af_status), HttpHelper::LogText(data.media_source));
}

void AttributionTool::onConversionDataFail(const std::string& error) {
  engine::Log::Warn("Attribution: conversion data failed: {}", HttpHelper::LogText(error));
}

void AttributionTool::onAppOpenAttribution(const std::string& attributionData) {
  engine::Log::Info("Attribution: app open attribution {}", HttpHelper::LogText(attributionData));
}

void AttributionTool::onAppOpenAttributionFailure(const std::string& error) {
  engine::Log::Warn("Attribution: app open attribution failed: {}", HttpHelper::LogText(error));
}

void AttributionTool::onGetConversionData() {
  // The desktop stand-in has no install to attribute.
  engine::Log::Info("Attribution: no conversion data on this platform");
}
