/*
 * Holds the table of value converters that JsonMapper consults before its built-in reading, keyed
 * by JSON kind and target type. Registration and lookup both fold the unsigned integer kind into
 * the signed one, so a pair registered under either is found under either. One mutex guards the
 * table and the flag that makes the standard set register once. Failed conversions end in
 * Mismatch, which throws the mapper's Error.
 */
#include "engine/json/JsonMapper.h"

#include <fmt/format.h>

#include <charconv>
#include <mutex>
#include <utility>

namespace engine {
namespace {

using Kind = nlohmann::json::value_t;

// Signed and unsigned integers are one kind to a converter.
Kind Normalise(Kind k) { return k == Kind::number_unsigned ? Kind::number_integer : k; }

struct Registry {
  std::mutex mutex;
  std::map<std::pair<Kind, std::type_index>, std::function<bool(const nlohmann::json&, void*)>> converters;
  bool standardRegistered = false;
};

// Built on first use, so a static initialiser in another source file can already register
// converters.
Registry& R() {
  static Registry r;
  return r;
}

// The standard number parsing: surrounding blanks allowed, an optional sign, nothing else.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // std::from_chars takes no leading "+", so "+5" becomes "5". "+-5" keeps its plus and is
  // rejected later.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

template <class T>
bool ParseNumber(const nlohmann::json& j, T& out) {
  std::string_view s = Trim(j.get_ref<const std::string&>());
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12abc" stops early and fails, as does an int beyond its
  // range. `out` is written only on success.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return false;
  out = v;
  return true;
}

}  // namespace

void JsonMapper::Register(nlohmann::json::value_t from, std::type_index to, Erased fn) {
  std::lock_guard lock(R().mutex);
  R().converters.insert_or_assign({Normalise(from), to}, std::move(fn));
}

const JsonMapper::Erased* JsonMapper::Find(nlohmann::json::value_t from, std::type_index to) {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  if (r.converters.empty()) return nullptr;
  auto it = r.converters.find({Normalise(from), to});
  // The pointer is used after the lock is released. Inserting other entries does not move map
  // nodes, so it holds until this entry is replaced or cleared.
  return it == r.converters.end() ? nullptr : &it->second;
}

void JsonMapper::ClearConverters() {
  std::lock_guard lock(R().mutex);
  R().converters.clear();
  R().standardRegistered = false;
}

void JsonMapper::Mismatch(const nlohmann::json& j, const char* wanted) {
  std::string shown = j.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  throw Error(fmt::format("expected {}, found {} {}", wanted, j.type_name(), shown));
}

void JsonMapper::RegisterStandardConverters() {
  {
    // The lock must end with this block: Register takes the same non-recursive mutex.
    std::lock_guard lock(R().mutex);
    if (R().standardRegistered) return;
    R().standardRegistered = true;
  }
  RegisterConverter<std::string>(Kind::number_integer, [](const nlohmann::json& j, std::string& out) {
    out = j.is_number_unsigned() ? std::to_string(j.get<uint64_t>()) : std::to_string(j.get<int64_t>());
    return true;
  });
  RegisterConverter<float>(Kind::number_float, [](const nlohmann::json& j, float& out) {
    out = static_cast<float>(j.get<double>());
    return true;
  });
  RegisterConverter<std::string>(Kind::number_float, [](const nlohmann::json& j, std::string& out) {
    // Shortest text that reads back as the same double: 0.1 → "0.1", 5000.0 → "5000".
    out = fmt::format("{}", j.get<double>());
    return true;
  });
  RegisterConverter<int>(Kind::string, [](const nlohmann::json& j, int& out) { return ParseNumber(j, out); });
  RegisterConverter<float>(Kind::string, [](const nlohmann::json& j, float& out) { return ParseNumber(j, out); });
  RegisterConverter<double>(Kind::string, [](const nlohmann::json& j, double& out) { return ParseNumber(j, out); });
}

}  // namespace engine
