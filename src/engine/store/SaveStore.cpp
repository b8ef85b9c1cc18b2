/*
 * Reads and writes typed values in the save table of the current world's database. A getter goes
 * through ReadAs, which accepts a value only if it was stored as the wanted kind; otherwise the
 * caller's default is returned. A setter stores the value with its kind and leaves the commit to
 * StoreSystem. Arrays, records and lists take the same path as JSON text. Batch brackets a scope
 * of writes as one unit.
 */
#include "engine/store/SaveStore.h"

#include <fmt/format.h>

#include <exception>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {
constexpr StoreTable kTable = StoreTable::Save;
// The header only forward-declares StoreKind, so its kRecord and kList are plain ints. Renumbering
// either enumerator stops the build here; change those constants along with it.
static_assert(static_cast<int>(StoreKind::Record) == 5 && static_cast<int>(StoreKind::List) == 6);

// On false, `out` may already hold a value of the other kind, so callers use it only after true. A
// missing database or key gives no warning here; a kind mismatch does.
bool ReadAs(std::string_view key, StoreKind wanted, StoreValue& out) {
  StoreDatabase* db = StoreSystem::Current();
  if (!db || !db->Read(kTable, key, out)) return false;
  if (out.kind == wanted) return true;
  Log::Warn("Save key \"{}\" holds {}, not {}; using the default", key, StoreKindName(out.kind), StoreKindName(wanted));
  return false;
}

void WriteNumber(std::string_view key, StoreKind kind, int64_t value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, kind, value);
}
}  // namespace

int SaveStore::GetInt(std::string_view key, int defaultValue) {
  StoreValue v;
  if (!ReadAs(key, StoreKind::Int, v)) return defaultValue;
  // SetLong stores under the same kind as SetInt, so a number such as 3000000000 can arrive here.
  // It is refused rather than cut down to an int.
  if (v.number < std::numeric_limits<int>::min() || v.number > std::numeric_limits<int>::max()) {
    Log::Warn("Save key \"{}\" holds {}, beyond an int; using the default", key, v.number);
    return defaultValue;
  }
  return static_cast<int>(v.number);
}
void SaveStore::SetInt(std::string_view key, int value) { WriteNumber(key, StoreKind::Int, value); }

int64_t SaveStore::GetLong(std::string_view key, int64_t defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Int, v) ? v.number : defaultValue;
}
void SaveStore::SetLong(std::string_view key, int64_t value) { WriteNumber(key, StoreKind::Int, value); }

void SaveStore::CommitSoon() {
  if (StoreSystem* s = StoreSystem::CurrentSystem()) s->RequestCommit();
}
// Goes through the system rather than straight to the database, so the commit writers add their
// owners' state first.
void SaveStore::CommitNow() {
  if (StoreSystem* s = StoreSystem::CurrentSystem()) s->CommitNow();
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Bool, v) ? v.number != 0 : defaultValue;
}
void SaveStore::SetBool(std::string_view key, bool value) { WriteNumber(key, StoreKind::Bool, value ? 1 : 0); }

float SaveStore::GetFloat(std::string_view key, float defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Float, v) ? static_cast<float>(v.real) : defaultValue;
}
void SaveStore::SetFloat(std::string_view key, float value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, static_cast<double>(value));
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) {
  StoreValue v;
  return ReadAs(key, StoreKind::Text, v) ? std::move(v.text) : std::string(defaultValue);
}
void SaveStore::SetString(std::string_view key, std::string_view value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, StoreKind::Text, value);
}

std::vector<int> SaveStore::GetIntArray(std::string_view key, std::vector<int> defaultValue) {
  nlohmann::json j;
  if (!ReadJson(key, static_cast<int>(StoreKind::IntArray), j)) return defaultValue;
  std::vector<int> out;
  std::string why;
  if (!JsonMapper::Read(j, out, &why)) {
    WarnUnreadable(key, why);
    return defaultValue;
  }
  return out;
}
void SaveStore::SetIntArray(std::string_view key, const std::vector<int>& value) {
  // The board is saved every few seconds of play: written as JSON's own "[1,2,3]" into one kept
  // buffer, not through a tree of values.
  static thread_local std::string text;
  text.assign(1, '[');
  for (size_t i = 0; i < value.size(); ++i) {
    if (i) text += ',';
    fmt::format_to(std::back_inserter(text), "{}", value[i]);
  }
  text += ']';
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, StoreKind::IntArray, text);
}

bool SaveStore::HasKey(std::string_view key) {
  StoreDatabase* db = StoreSystem::Current();
  return db && db->Has(kTable, key);
}
void SaveStore::DeleteKey(std::string_view key) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Delete(kTable, key);
}
void SaveStore::DeleteAll() {
  if (StoreDatabase* db = StoreSystem::Current()) db->DeleteAll(kTable);
}

bool SaveStore::ReadJson(std::string_view key, int kind, nlohmann::json& out) {
  StoreValue v;
  if (!ReadAs(key, static_cast<StoreKind>(kind), v)) return false;
  // With exceptions turned off, bad text comes back as a discarded value, tested below, instead of
  // throwing.
  out = nlohmann::json::parse(v.text, nullptr, false);
  if (out.is_discarded()) {
    WarnUnreadable(key, "its text is not JSON");
    return false;
  }
  return true;
}

void SaveStore::WriteJson(std::string_view key, int kind, const nlohmann::json& value) {
  if (StoreDatabase* db = StoreSystem::Current()) db->Write(kTable, key, static_cast<StoreKind>(kind), value.dump());
}

void SaveStore::WarnUnreadable(std::string_view key, const std::string& why) {
  Log::Warn("Save key \"{}\" could not be read ({}); using the default", key, why);
}

// Keeps the database found now, so the scope ends on the one it began on even if the current world
// changes meanwhile. The exception count is the destructor's baseline.
SaveStore::Batch::Batch() : db_(StoreSystem::Current()), exceptions_(std::uncaught_exceptions()) {
  if (db_) db_->BeginBatch();
}

SaveStore::Batch::~Batch() {
  if (!db_) return;
  // Compared with the baseline, not with zero: a batch made while another exception unwinds starts
  // at 1 and still commits if it ends at 1, while a rise to 2 means this scope failed.
  if (std::uncaught_exceptions() > exceptions_) {
    db_->RollbackBatch();
  } else {
    db_->CommitBatch();
  }
}

}  // namespace engine
