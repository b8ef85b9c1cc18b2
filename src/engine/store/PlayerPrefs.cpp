/*
 * Keeps int and text preferences in the preferences table of the current world's database. Getters
 * go through ReadAs, which turns a lacking database, an absent key or a value of another kind into
 * the caller's default; setters and deletes add to the held writes and do nothing without a
 * database. Nothing is cached here, so a get sees an earlier set before it is committed.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {
constexpr StoreTable kTable = StoreTable::Preferences;

// On a kind mismatch out is already filled although the result is false, so callers use it only
// after true.
bool ReadAs(std::string_view key, StoreKind wanted, StoreValue& out) {
  StoreDatabase* db = StoreSystem::Current();
  if (!db || !db->Read(kTable, key, out)) return false;
  if (out.kind == wanted) return true;
  Log::Warn("Preference \"{}\" holds {}, not {}; using the default", key, StoreKindName(out.kind), StoreKindName(wanted));
  return false;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Int, v) ? static_cast<int>(v.number) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, StoreKind::Int, int64_t{value});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Text, v) ? std::move(v.text) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, StoreKind::Text, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  StoreDatabase* db = StoreSystem::Current();
  return db && db->Has(kTable, key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Delete(kTable, key);
}

void PlayerPrefs::DeleteAll() {
  if (StoreDatabase* db = StoreSystem::Current()) db->DeleteAll(kTable);
}

void PlayerPrefs::Save() {
  // A commit is always a whole snapshot, so the writers run first.
  if (StoreSystem* stores = StoreSystem::CurrentSystem()) stores->CommitNow();
  // The checkpoint copies only committed writes, so it has to follow the commit.
  if (StoreDatabase* db = StoreSystem::Current()) db->Checkpoint();
}

}  // namespace engine
