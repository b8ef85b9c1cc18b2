#pragma once
// The JSON mapper: plain records to and from JSON text, with value converters for JSON values
// whose kind differs from the field they land in (a number where a text is expected, say).
//
// Reading is strict by default: an integer field takes a JSON integer in range, a float field any
// number, a bool a boolean, a text a string. A registered converter for (JSON kind, field type)
// takes precedence; RegisterStandardConverters() adds the six the game relies on (integer → text,
// double → float, double → text, text → int, text → float, text → double). A value that neither
// fits nor converts fails the whole read; the caller keeps its default.
//
// Records declare their fields once:
//   struct StoreModel { bool ads = false; int level = 1; int number = 1; };
//   ENGINE_JSON_RECORD(StoreModel, ads, level, number)
// A field missing from the JSON keeps the value it had (the record's default).
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class JsonMapper {
 public:
  // A read that cannot be satisfied.
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Converts `from` (a JSON value of the registered kind) into `to`; false when it cannot.
  template <class T>
  using Converter = std::function<bool(const nlohmann::json& from, T& to)>;

  // Registering the same (kind, type) again replaces the converter. The two integer kinds
  // (signed and unsigned) are one kind here.
  template <class T>
  static void RegisterConverter(nlohmann::json::value_t from, Converter<T> converter) {
    Register(from, std::type_index(typeid(T)),
             [c = std::move(converter)](const nlohmann::json& j, void* out) { return c(j, *static_cast<T*>(out)); });
  }
  // The standard six; the first call registers them, later calls do nothing.
  static void RegisterStandardConverters();
  static void ClearConverters();

  // Reads `j` into `out`; throws Error when it cannot.
  template <class T>
  static void Import(const nlohmann::json& j, T& out);
  // Reads `j` into `out` and reports success; `out` is unspecified after a failure.
  template <class T>
  static bool Read(const nlohmann::json& j, T& out, std::string* error = nullptr) {
    try {
      Import(j, out);
      return true;
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return false;
    }
  }
  // A member of a JSON object, for records' from_json; a missing member leaves `out` unchanged.
  template <class T>
  static void ReadField(const nlohmann::json& object, const char* key, T& out) {
    if (!object.is_object()) throw Error(std::string("a record needs a JSON object, not ") + object.type_name());
    auto it = object.find(key);
    if (it == object.end()) return;
    try {
      Import(*it, out);
    } catch (const std::exception& e) {
      throw Error(std::string(key) + ": " + e.what());
    }
  }

  template <class T>
  static std::string ToJson(const T& value) {
    return nlohmann::json(value).dump();
  }
  // Parses the text and reads it; nothing when the text is not JSON or does not fit T.
  template <class T>
  static std::optional<T> ToObject(std::string_view text, std::string* error = nullptr) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      if (error) *error = "not valid JSON";
      return std::nullopt;
    }
    T out{};
    if (!Read(j, out, error)) return std::nullopt;
    return out;
  }

 private:
  using Erased = std::function<bool(const nlohmann::json&, void*)>;
  static void Register(nlohmann::json::value_t from, std::type_index to, Erased fn);
  static const Erased* Find(nlohmann::json::value_t from, std::type_index to);
  [[noreturn]] static void Mismatch(const nlohmann::json& j, const char* wanted);

  template <class T>
  struct IsVector : std::false_type {};
  template <class X, class Al>
  struct IsVector<std::vector<X, Al>> : std::true_type {};
  template <class T>
  struct IsTextMap : std::false_type {};
  template <class X, class C, class Al>
  struct IsTextMap<std::map<std::string, X, C, Al>> : std::true_type {};
};

template <class T>
void JsonMapper::Import(const nlohmann::json& j, T& out) {
  if (const Erased* convert = Find(j.type(), std::type_index(typeid(T)))) {
    if (!(*convert)(j, &out)) Mismatch(j, "a value its converter accepts");
    return;
  }
  using nlohmann::json;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Mismatch(j, "a boolean");
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) Mismatch(j, "an integer in range");
      out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if (std::is_unsigned_v<T> ? v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())
                                : v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                                      v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Mismatch(j, "an integer in range");
      }
      out = static_cast<T>(v);
    } else {
      Mismatch(j, "an integer");
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) Mismatch(j, "a number");
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Mismatch(j, "a text");
    out = j.get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) Mismatch(j, "an array");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Import(j[i], out[i]);
  } else if constexpr (IsTextMap<T>::value) {
    if (!j.is_object()) Mismatch(j, "an object");
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) Import(it.value(), out[it.key()]);
  } else {
    // Records and other types with their own from_json.
    try {
      j.get_to(out);
    } catch (const nlohmann::json::exception& e) {
      throw Error(e.what());
    }
  }
}

}  // namespace engine

#define ENGINE_JSON_RECORD_TO(v1) nlohmann_json_j[#v1] = nlohmann_json_t.v1;
#define ENGINE_JSON_RECORD_FROM(v1) ::engine::JsonMapper::ReadField(nlohmann_json_j, #v1, nlohmann_json_t.v1);
// to_json / from_json for a plain record, reading each field through the mapper's converters.
// Use it in the record's namespace. A record private to one file may only ever be read or only written,
// hence [[maybe_unused]].
#define ENGINE_JSON_RECORD(Type, ...)                                                                   \
  [[maybe_unused]] inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {  \
    nlohmann_json_j = nlohmann::json::object();                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_RECORD_TO, __VA_ARGS__))                       \
  }                                                                                                     \
  [[maybe_unused]] inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
    if (!nlohmann_json_j.is_object())                                                                   \
      throw ::engine::JsonMapper::Error(std::string(#Type " needs a JSON object, not ") + nlohmann_json_j.type_name()); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_RECORD_FROM, __VA_ARGS__))                     \
  }
