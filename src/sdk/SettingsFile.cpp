/*
 * Holds the settings as one process-wide JSON object, filled by Reload from the shipped file and
 * then the local one, and loaded by the first lookup if nobody did so before. The typed readers
 * share Find and give the caller's fallback when a key is absent or has another type.
 */
#include "sdk/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace SettingsFile {
namespace {

nlohmann::json& Values() {
  static nlohmann::json values = nlohmann::json::object();
  return values;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

void Overlay(const std::string& text, const std::string& origin) {
  // Parses without exceptions and allows comments; broken text comes back as a discarded value,
  // which the object check below also catches.
  auto parsed = nlohmann::json::parse(text, nullptr, false, true);
  if (!parsed.is_object()) {
    engine::Log::Error("Settings file {} is not a JSON object; its values are ignored", origin);
    return;
  }
  // Merges top-level keys only: a nested object replaces the earlier one whole.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) Values()[it.key()] = it.value();
}

const nlohmann::json* Find(std::string_view key) {
  if (!Loaded()) Reload(engine::Application::persistentDataPath());
  auto& v = Values();
  auto it = v.find(std::string(key));
  // The pointer leads into the shared object, so it must not be kept across a Reload.
  return it == v.end() ? nullptr : &*it;
}

}  // namespace

void Reload(const std::string& dataDir) {
  // Starts from empty, so a key removed from a file does not linger.
  Values() = nlohmann::json::object();
  Loaded() = true;
  if (auto shipped = engine::Assets::ReadText("settings.json")) Overlay(*shipped, "assets/settings.json");
  if (!dataDir.empty()) {
    std::filesystem::path local = std::filesystem::path(dataDir) / "settings.json";
    std::ifstream in(local);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      Overlay(ss.str(), local.string());
    }
  }
}

bool Has(std::string_view key) { return Find(key) != nullptr; }

int Int(std::string_view key, int fallback) {
  const auto* v = Find(key);
  // A number written as 2.0 is a float to the parser and gives the fallback.
  if (!v || !v->is_number_integer()) return fallback;
  // Read as 64 bits first: a bigger value must not wrap round into a plausible one.
  if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : v->get<int64_t>() < std::numeric_limits<int>::min() ||
                                    v->get<int64_t>() > std::numeric_limits<int>::max()) {
    engine::Log::Warn("Setting {} is beyond a whole number the game can use; the default is used", key);
    return fallback;
  }
  return v->get<int>();
}

bool Bool(std::string_view key, bool fallback) {
  const auto* v = Find(key);
  // Nothing is converted: 1 or "true" gives the fallback.
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string String(std::string_view key, const std::string& fallback) {
  const auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

}  // namespace SettingsFile
