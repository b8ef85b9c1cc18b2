#pragma once
// A thin layer over the preferences store, with long integers and JSON values.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonMapper.h"

struct LocalStorage {
  static bool HasKey(const std::string& key);
  static void Save();
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetLong(const std::string& key, int64_t value);
  // The default when absent or not a valid integer.
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  template <class T>
  static void SetJson(const std::string& key, const T& value) {
    std::string text = engine::JsonMapper::ToJson(value);
    if (!text.empty()) SetString(key, text);
  }
  template <class T>
  static std::optional<T> GetJson(const std::string& key) {
    std::string text = GetString(key, "");
    if (text.empty()) return std::nullopt;
    return engine::JsonMapper::ToObject<T>(text);
  }
};
