#pragma once
// The typed save store: the player's progress as typed values under text keys, each read with
// the caller's default when the key is absent.
//
// Static, like the preferences: every call goes to the save table of the current world's
// database (StoreSystem), opened on first use in the player's data folder (`--data-dir`); a world
// without one keeps the store in memory. Sets are held and reach the file together at the next
// commit (see StoreSystem), so the file always holds one moment's state; a Batch groups writes
// that an exception undoes together:
//
//   { SaveStore::Batch batch;
//     SaveStore::SetIntArray("mTanks", mTanks);
//     SaveStore::SetString("mScore", mScore.ToString()); }   // both or neither
//
// Records and lists of records go through the JSON mapper (declare them with ENGINE_JSON_RECORD).
// A value written as another kind, or a record that no longer reads as T, gives the default and
// a warning naming the key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace engine {

class StoreDatabase;
enum class StoreKind : int;

class SaveStore {
 public:
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  static std::vector<int> GetIntArray(std::string_view key, std::vector<int> defaultValue);
  static void SetIntArray(std::string_view key, const std::vector<int>& value);

  template <class T>
  static T GetRecord(std::string_view key, T defaultValue) {
    return ReadJsonAs(key, kRecord, std::move(defaultValue));
  }
  template <class T>
  static void SetRecord(std::string_view key, const T& value) {
    WriteJson(key, kRecord, nlohmann::json(value));
  }
  template <class T>
  static std::vector<T> GetList(std::string_view key, std::vector<T> defaultValue) {
    return ReadJsonAs(key, kList, std::move(defaultValue));
  }
  template <class T>
  static void SetList(std::string_view key, const std::vector<T>& value) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& item : value) array.push_back(nlohmann::json(item));
    WriteJson(key, kList, array);
  }

  static int64_t GetLong(std::string_view key, int64_t defaultValue);
  static void SetLong(std::string_view key, int64_t value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes are held and reach the file together (see StoreSystem): at its steady cadence, at the
  // end of a frame that called CommitSoon (a milestone the player must not lose), or at CommitNow.
  static void CommitSoon();
  static void CommitNow();

  // Every write in its scope is one transaction, committed when the scope ends (rolled back if it
  // ends by an exception). Batches nest; the outermost one commits.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    StoreDatabase* db_;
    int exceptions_;
  };

 private:
  static constexpr int kRecord = 5;  // StoreKind::Record
  static constexpr int kList = 6;    // StoreKind::List
  static bool ReadJson(std::string_view key, int kind, nlohmann::json& out);
  static void WriteJson(std::string_view key, int kind, const nlohmann::json& value);
  static void WarnUnreadable(std::string_view key, const std::string& why);

  template <class T>
  static T ReadJsonAs(std::string_view key, int kind, T defaultValue) {
    nlohmann::json j;
    if (!ReadJson(key, kind, j)) return defaultValue;
    T out{};
    std::string why;
    if (!JsonMapper::Read(j, out, &why)) {
      WarnUnreadable(key, why);
      return defaultValue;
    }
    return out;
  }
};

}  // namespace engine
