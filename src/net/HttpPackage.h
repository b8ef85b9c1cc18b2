#pragma once
// The messages the HTTP manager sends and fills: each level of the family adds what its users need.
// A send package names its own API path and may carry the receive package its answer fills.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

using JsonData = nlohmann::json;

class INetPackage {
 public:
  virtual ~INetPackage() = default;
  // The package as JSON text; none by default.
  virtual std::optional<std::string> ToJson() const { return std::nullopt; }
  virtual std::optional<std::string> GetDataInfo(const std::string& /*key*/) const { return std::nullopt; }
  // A JSON object of header names to values; none by default. Header values are never logged.
  virtual std::optional<std::string> ToHeaderJson() const { return std::nullopt; }
  virtual void SerializeFromJson(const JsonData& /*jsonData*/) {}
  // Parses the text and hands it to the form above; text that is not JSON throws.
  void SerializeFromJson(const std::string& jsonString);
};

// Text conversions for packages read from text fields: the whole text must be the number (or
// "true"/"false", either case), or std::invalid_argument is thrown.
class StringConvertPackege : public INetPackage {
 public:
  static std::string To_string(const std::string& s) { return s; }
  static double To_double(const std::string& s);
  static float To_float(const std::string& s);
  static bool To_bool(const std::string& s);
  static uint8_t To_byte(const std::string& s);
  static int64_t To_long(const std::string& s);
  static int To_int(const std::string& s);
};

class HttpPackage : public StringConvertPackege {
 public:
  std::string MessageAPI = "Unknown";
};

class HttpRevPackage : public HttpPackage {};

class HttpSendPackage : public HttpPackage {
 public:
  std::shared_ptr<HttpRevPackage> RelevantRevPackage;
};

class HttpPublicPackage : public StringConvertPackege {};
class SocketPackage : public INetPackage {};
