/*
 * Opens, checks and drives the SQLite file behind both stores. Open tries a path with falling
 * demands (writable, read-only, immutable, a fresh file, memory) and accepts only what TryOpen has
 * checked; Prepare then compiles the statements used for the connection's whole life. A write
 * calls Hold to make sure a transaction is open, binds its values and runs through Step, which
 * resets the statement and sorts out failures. Reads use the same connection and so see held
 * writes. StoreSystem owns one database per world and decides when Commit runs.
 */
#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

const char* StoreKindName(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int: return "an int";
    case StoreKind::Bool: return "a bool";
    case StoreKind::Float: return "a float";
    case StoreKind::Text: return "a text";
    case StoreKind::IntArray: return "an int array";
    case StoreKind::Record: return "a record";
    case StoreKind::List: return "a list";
  }
  return "an unknown kind";
}

namespace {
namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps the storage class that was bound. With a
// numeric type a float of 2.0 would be stored as the integer 2, and Read would reject it. The
// table names are repeated in TryOpen's check and in Prepare.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;";

// The SQLite storage class each kind is written with.
int StorageClass(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int:
    case StoreKind::Bool: return SQLITE_INTEGER;
    case StoreKind::Float: return SQLITE_FLOAT;
    default: return SQLITE_TEXT;
  }
}

// Without a connection there is no message to ask for, so the text comes from the code alone.
std::string ErrorText(sqlite3* db, int rc) {
  return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// How a file is opened: for writing, or for reading only, when the folder or the file refuses writes.
enum class Access { ReadWrite, ReadOnly, Immutable };

// `path` as an SQLite URI, so a folder that cannot hold the journal's shared-memory file can still
// be read (immutable: no locks, no journal files).
std::string ImmutableUri(const std::string& path) {
  // These three characters have a meaning in a URI and would cut off or alter the path. For
  // example /data/a#b.db becomes file:/data/a%23b.db?immutable=1.
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// A missing journal does not count as refusing, because SQLite creates it when needed.
bool JournalRefusesWrites(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

// Opens `path` and proves it is a healthy database of ours; on failure `reason` says why. A file
// SQLite could only open for reading (a read-only file) sets `readOnly`.
sqlite3* TryOpen(const std::string& path, Access access, std::string& reason, bool& readOnly) {
  sqlite3* db = nullptr;
  // Only ReadWrite creates a missing file; the two reading modes fail on one.
  const int flags = access == Access::ReadWrite   ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::ReadOnly  ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const std::string name = access == Access::Immutable ? ImmutableUri(path) : path;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = ErrorText(db, rc);
    // A failed open can still hand back a connection, which has to be closed; closing null does
    // nothing. The error text is taken first because it lives in the connection.
    sqlite3_close_v2(db);
    return nullptr;
  }
  // Another connection's lock is waited for up to 2000 ms before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // Opening is lazy: a garbage file only shows itself on the first statement.
  sqlite3_stmt* check = nullptr;
  // A sound file answers with exactly one row, "ok". Anything else counts as failure, including an
  // error while stepping and a result with no rows.
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  std::string result;
  int rows = 0;
  if (rc == SQLITE_OK) {
    // The first lines say enough ("*** in database main ***", "Page 3: ...").
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      if (rows++ < 2) {
        const unsigned char* t = sqlite3_column_text(check, 0);
        if (!result.empty()) result += "; ";
        result += t ? reinterpret_cast<const char*>(t) : "";
      }
    }
    // DONE is the normal end of the rows; folding it into OK leaves other codes to mean a real
    // error.
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(check);
  // A journal left read-only (by a run that could only read) stops every write as well.
  readOnly = sqlite3_db_readonly(db, "main") == 1 ||
             (access == Access::ReadWrite && (JournalRefusesWrites(path + "-wal") || JournalRefusesWrites(path + "-shm")));
  if (rc != SQLITE_OK) {
    reason = "integrity check failed: " + ErrorText(db, rc);
  } else if (rows != 1 || result != "ok") {
    reason = "integrity check failed: " + (result.empty() ? std::string("no answer") : result);
  } else if (readOnly) {
    // Nothing can be created in a file that cannot be written: it must already be one of ours.
    sqlite3_stmt* tables = nullptr;
    // Both tables must be present, since Prepare compiles statements against each of them and
    // could not create a missing one here.
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('preferences', 'save')",
                            -1, &tables, nullptr);
    const bool ours = rc == SQLITE_OK && sqlite3_step(tables) == SQLITE_ROW && sqlite3_column_int(tables, 0) == 2;
    sqlite3_finalize(tables);
    if (ours) return db;
    reason = "it can only be read and holds no saved game";
  } else {
    char* err = nullptr;
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &err);
    // Existing tables are left as they are, so this runs on old and new files alike. If either
    // step fails the connection is closed below and the open counts as failed.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return db;
    reason = fmt::format("{} (code {})", err ? err : sqlite3_errstr(rc), rc);
    sqlite3_free(err);
  }
  sqlite3_close_v2(db);
  return nullptr;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames the database and its journal files to a free "<file>.broken-<stamp>" name. Empty when
// the file was not moved (logged); then nothing was, since a journal left beside a fresh file would
// be replayed into it.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  std::string base = path + ".broken-" + TimeStamp();
  std::string aside = base;
  // The stamp has a resolution of one second, so a second move within that second would meet the
  // first one's name and gets "-1" appended, then "-2" and so on.
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
  std::vector<const char*> moved;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    // The link itself is looked at and not its target, so a dangling link is moved as well.
    // Suffixes without a file are skipped.
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      Log::Error("The save database file {} could not be moved aside: {}", from, ec.message());
      // The files moved so far go back under their old names, so that the database and its journal
      // are not left apart.
      for (const char* back : moved) fs::rename(aside + back, path + back, ec);
      return {};
    }
    moved.push_back(suffix);
  }
  return moved.empty() ? std::string() : aside;
}

// A dangling symbolic link counts as existing, because symlink_status does not follow it.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

// Owns the compiled statements of one connection. They must be finalized before the connection
// closes, which is why the destructor of StoreDatabase resets this first. Finalizing null does
// nothing, so a set that Prepare filled only in part can be destroyed too.
struct StoreDatabase::Statements {
  struct PerTable {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
  };
  PerTable tables[2];
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* savepoint = nullptr;
  sqlite3_stmt* release = nullptr;
  sqlite3_stmt* rollback = nullptr;
  ~Statements() {
    for (auto& t : tables) {
      for (sqlite3_stmt* s : {t.select, t.upsert, t.remove, t.removeAll}) sqlite3_finalize(s);
    }
    for (sqlite3_stmt* s : {begin, commit, savepoint, release, rollback}) sqlite3_finalize(s);
  }
  PerTable& of(StoreTable t) { return tables[t == StoreTable::Save ? 1 : 0]; }
};

bool StoreDatabase::sRefuseWrites = false;

// The flags settle in stages: readOnly means a file was opened that takes no writes, unsaved means
// a path was given but nothing will reach it. An empty path skips the whole file part and leaves
// both false, since memory was then asked for.
std::unique_ptr<StoreDatabase> StoreDatabase::Open(const std::string& path) {
  sqlite3* db = nullptr;
  std::string usedPath = path;
  bool readOnly = false;
  bool unsaved = false;
  if (!path.empty()) {
    std::error_code ec;
    auto parent = fs::path(path).parent_path();
    // An error here is not checked, because the open that follows fails on a missing folder and
    // reports it.
    if (!parent.empty()) fs::create_directories(parent, ec);
    // This is asked before the first open, which would create a missing file. Later it separates a
    // save that must be rescued from one that never was there.
    const bool existed = FileExists(path);
    // SQLite takes an empty file for a new database; the player should hear why the game is new.
    const bool wasEmpty = existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 &&
                          !(FileExists(path + "-wal") && fs::file_size(path + "-wal", ec) > 0);
    std::string reason;
    bool ro = false;
    // With no connection made, an existing file goes on to the read-only attempts and a missing
    // one ends in memory.
    if (sRefuseWrites) {
      reason = "writes are refused";
    } else {
      db = TryOpen(path, Access::ReadWrite, reason, ro);
    }
    if (db && ro) {
      readOnly = true;
      reason = "the file or its journal refuses writes";
    } else if (!db && existed) {
      // The folder may refuse the file or its journal while the save itself is sound: read it.
      std::string readReason;
      // Read-only comes before immutable because immutable ignores the journal, and with it any
      // progress that was committed there but not yet copied into the main file.
      db = TryOpen(path, Access::ReadOnly, readReason, ro);
      if (!db) {
        db = TryOpen(path, Access::Immutable, readReason, ro);
        if (db && FileExists(path + "-wal")) {
          Log::Warn("The journal {}-wal cannot be read without writing beside it; it is left as it is, and the "
                    "progress in it shows again once the folder can be written",
                    path);
        }
      }
      if (db) {
        readOnly = true;
        reason = "its folder or the file refuses writes";
      } else if (reason.empty()) {
        reason = readReason;
      }
    }
    if (readOnly) {
      Log::Error("The save database {} can only be read ({}); the saved progress is loaded, but nothing of this "
                 "run can be saved",
                 path, reason);
      unsaved = true;
    }
    // Moving the file is the last resort, after each way of opening it has failed, so a sound save
    // that merely cannot be written stays in place.
    if (!db && existed && !sRefuseWrites) {
      std::string aside = MoveAside(path);
      if (!aside.empty()) {
        std::string freshReason;
        db = TryOpen(path, Access::ReadWrite, freshReason, ro);
        if (db && ro) {
          // A fresh file that takes no writes has nothing to load either, so it is closed and
          // memory is used below.
          sqlite3_close_v2(db);
          db = nullptr;
          freshReason = "the fresh file refuses writes";
        }
        if (db) {
          Log::Error("The save database {} could not be used ({}); it was moved to {} and a fresh one was started",
                     path, reason, aside);
        } else {
          Log::Error("The save database {} could not be used ({}); it was moved to {}, but no fresh one could be "
                     "started ({})",
                     path, reason, aside, freshReason);
          reason = freshReason;
        }
      }
    }
    if (!db) {
      Log::Error("No save database could be {} at {} ({}); the player's data lives in memory for this run and "
                 "cannot be saved",
                 existed ? "opened" : "created", path, reason);
      // The empty path is what makes inMemory() true, and that in turn keeps Checkpoint from
      // running.
      usedPath.clear();
      unsaved = true;
    }
    if (wasEmpty) Log::Warn("The save database {} was an empty file (0 bytes): a new game starts", path);
  }
  // Reached without a connection for an empty path and after each file attempt failed; unsaved
  // tells the two apart.
  if (!db) {
    std::string reason;
    bool ro = false;
    db = TryOpen(":memory:", Access::ReadWrite, reason, ro);
    if (!db) {
      Log::Error("Not even an in-memory database could be opened: {}", reason);
      return nullptr;
    }
  }
  auto store = std::make_unique<StoreDatabase>(db, usedPath);
  store->readOnly_ = readOnly;
  store->unsaved_ = unsaved;
  // From here the store owns the connection, so returning null also closes it through the
  // destructor.
  if (!store->Prepare()) return nullptr;
  return store;
}

StoreDatabase::StoreDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

// Writes still held are committed on close, including those of an open batch. Setting the depth to
// 1 lets a single CommitBatch end it however deep it is nested: from depth 3 a plain call would
// only reach 2, and Commit would then merely put itself off. Commit writers are not run here.
StoreDatabase::~StoreDatabase() {
  if (batchDepth_ > 0) {
    batchDepth_ = 1;
    CommitBatch();
  }
  Commit();
  st_.reset();
  sqlite3_close_v2(db_);
}

bool StoreDatabase::Prepare() {
  st_ = std::make_unique<Statements>();
  bool ok = true;
  // A failure is logged and noted but does not stop the others, so one run names each statement
  // that does not compile.
  auto prep = [&](const std::string& sql, sqlite3_stmt*& out) {
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    if (rc != SQLITE_OK) {
      Log::Error("Save database statement failed to prepare: {}", ErrorText(db_, rc));
      ok = false;
    }
  };
  // A table name cannot be a bound parameter, so each table has its own set. The upsert compares
  // the kind as well as the value, because an Int 1 and a Bool 1 store the same number and would
  // otherwise look unchanged.
  for (StoreTable t : {StoreTable::Preferences, StoreTable::Save}) {
    std::string name = t == StoreTable::Save ? "save" : "preferences";
    auto& s = st_->of(t);
    prep("SELECT kind, value FROM " + name + " WHERE key = ?1", s.select);
    // An unchanged value is not rewritten, so saving a record that did not change costs no page.
    prep("INSERT INTO " + name + " (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
         "kind = excluded.kind, value = excluded.value WHERE kind IS NOT excluded.kind OR value IS NOT excluded.value",
         s.upsert);
    prep("DELETE FROM " + name + " WHERE key = ?1", s.remove);
    prep("DELETE FROM " + name, s.removeAll);
  }
  // IMMEDIATE asks for the write lock at once, so a lock held elsewhere shows up in Hold and not
  // halfway through the writes.
  prep("BEGIN IMMEDIATE", st_->begin);
  prep("COMMIT", st_->commit);
  prep("SAVEPOINT batch", st_->savepoint);
  prep("RELEASE batch", st_->release);
  prep("ROLLBACK TO batch", st_->rollback);
  return ok;
}

// Runs a statement that returns no rows the caller needs. what and key serve only the log line.
// The statement is reset and its bindings cleared whatever the outcome, so the next use starts
// afresh and no pointer into the caller's key or text remains.
bool StoreDatabase::Step(sqlite3_stmt* s, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  // The low byte of an extended code is its basic code: 1032 is 4 * 256 + 8, and 8 is
  // SQLITE_READONLY.
  if ((rc & 0xff) == SQLITE_READONLY || readOnly_) {
    // Every later write fails the same way: one line says it, and the callers hear "not saved".
    if (!readOnlyWriteLogged_) {
      Log::Error("Save database could not {} \"{}\": {}; the file can only be read, so progress is not saved "
                 "and further failed writes are not logged",
                 what, key, ErrorText(db_, rc));
    }
    readOnlyWriteLogged_ = true;
    // Setting these on the first refusal makes Hold turn away later writes once no transaction is
    // open, and lets TakeUnsavedNotice report a file that became unwritable during the run.
    readOnly_ = true;
    unsaved_ = true;
    return false;
  }
  Log::Error("Save database could not {} \"{}\": {}", what, key, ErrorText(db_, rc));
  return false;
}

// SQLITE_STATIC makes no copy, so the key's memory must stay valid until the bindings are cleared.
// Each caller does that before it returns.
bool StoreDatabase::Bind(sqlite3_stmt* s, std::string_view key) {
  return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

bool StoreDatabase::Read(StoreTable table, std::string_view key, StoreValue& out) {
  sqlite3_stmt* s = st_->of(table).select;
  Bind(s, key);
  int rc = sqlite3_step(s);
  bool found = false;
  if (rc == SQLITE_ROW) {
    int kind = sqlite3_column_int(s, 0);
    // The storage class is asked before any column value is fetched, since fetching may convert
    // the value and change the answer.
    int storage = sqlite3_column_type(s, 1);
    // Valid kinds run from 0 to List, so a kind added after List needs this bound moved. The
    // storage must fit as well: kind 2, a float, stored as an integer is refused.
    if (kind < 0 || kind > static_cast<int>(StoreKind::List) || storage != StorageClass(static_cast<StoreKind>(kind))) {
      Log::Warn("Save key \"{}\" holds a value of no known kind; it reads as absent", key);
    } else {
      // Only the field that belongs to the kind is set; the others keep what the caller had in
      // them.
      out.kind = static_cast<StoreKind>(kind);
      switch (StorageClass(out.kind)) {
        case SQLITE_INTEGER: out.number = sqlite3_column_int64(s, 1); break;
        case SQLITE_FLOAT: out.real = sqlite3_column_double(s, 1); break;
        default: {
          const unsigned char* t = sqlite3_column_text(s, 1);
          // The length is given explicitly so that text with a zero byte inside comes back whole.
          // It is asked after the text pointer, when it describes that same UTF-8 form.
          out.text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
      }
      found = true;
    }
  } else if (rc != SQLITE_DONE) {
    Log::Error("Save database could not read \"{}\": {}", key, ErrorText(db_, rc));
  }
  // An unreset select would keep its read open, so this runs on each path, found or not.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return found;
}

// Looks for the row alone, so it is also true for a row whose kind or storage Read treats as
// absent.
bool StoreDatabase::Has(StoreTable table, std::string_view key) {
  sqlite3_stmt* s = st_->of(table).select;
  Bind(s, key);
  bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return found;
}

bool StoreDatabase::Write(StoreTable table, std::string_view key, StoreKind kind, int64_t number) {
  // Hold comes first in each write and delete. Without an open transaction SQLite would commit the
  // statement by itself, and the file would hold part of a moment.
  if (!Hold()) return false;
  sqlite3_stmt* s = st_->of(table).upsert;
  Bind(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(kind));
  sqlite3_bind_int64(s, 3, number);
  return Step(s, "write", key);
}

bool StoreDatabase::Write(StoreTable table, std::string_view key, double real) {
  if (!Hold()) return false;
  sqlite3_stmt* s = st_->of(table).upsert;
  Bind(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(StoreKind::Float));
  sqlite3_bind_double(s, 3, real);
  return Step(s, "write", key);
}

bool StoreDatabase::Write(StoreTable table, std::string_view key, StoreKind kind, std::string_view text) {
  if (!Hold()) return false;
  sqlite3_stmt* s = st_->of(table).upsert;
  Bind(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(kind));
  // The text is not copied either; Step runs the statement before this returns, so a temporary
  // passed by the caller lives long enough.
  sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  return Step(s, "write", key);
}

bool StoreDatabase::Delete(StoreTable table, std::string_view key) {
  if (!Hold()) return false;
  sqlite3_stmt* s = st_->of(table).remove;
  Bind(s, key);
  // Deleting a key that is not there also succeeds; false means that the statement failed.
  return Step(s, "delete", key);
}

bool StoreDatabase::DeleteAll(StoreTable table) {
  return Hold() && Step(st_->of(table).removeAll, "delete", "every key");
}

bool StoreDatabase::Hold() {
  if (held_) return true;
  // Said once when it was found; every later write just hears "not saved".
  if (readOnly_) return false;
  // If the transaction cannot be opened held_ stays false, so the next write tries again unless
  // the file proved read-only.
  held_ = Step(st_->begin, "hold the writes for", "");
  return held_;
}

void StoreDatabase::BeginBatch() {
  if (batchDepth_++ > 0) return;
  // Hold has to come before the savepoint: a savepoint opened outside a transaction would commit
  // to the file on release. On failure the depth returns to 0, and the matching CommitBatch does
  // nothing.
  if (!Hold() || !Step(st_->savepoint, "begin a batch for", "")) batchDepth_ = 0;
}

void StoreDatabase::CommitBatch() {
  // Only the outermost end goes on. At depth 2 the first call leaves 1 and returns, the second
  // reaches 0 and releases the savepoint. The depth must be 0 before Commit runs, or Commit would
  // put itself off again.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  Step(st_->release, "end a batch for", "");
  if (commitAfterBatch_) Commit();
}

void StoreDatabase::RollbackBatch() {
  if (batchDepth_ == 0) return;
  // All levels end at once, so the enclosing batches' own end calls find 0 and return.
  batchDepth_ = 0;
  Step(st_->rollback, "roll back a batch for", "");
  // Rolling back to a savepoint undoes its writes but leaves the savepoint itself open, so it
  // still has to be released.
  Step(st_->release, "end a batch for", "");
  // A commit asked for inside the batch is still carried out, for the writes held from before it.
  if (commitAfterBatch_) Commit();
}

void StoreDatabase::Commit() {
  if (batchDepth_ > 0) {
    // However many commits are asked for within a batch, one follows when it ends.
    commitAfterBatch_ = true;
    return;
  }
  commitAfterBatch_ = false;
  if (!held_) return;
  if (Step(st_->commit, "commit the held writes for", "")) {
    held_ = false;
    ++commits_;
    return;
  }
  // SQLite keeps the transaction after a busy commit and drops it after a fatal one.
  held_ = !sqlite3_get_autocommit(db_);
  // Autocommit is on again only when SQLite has ended the transaction, so held_ is false here and
  // the next write opens a new one.
  if (!held_) Log::Error("The save database dropped the writes since its last commit; they are written again with the next save");
}

void StoreDatabase::Checkpoint() {
  if (inMemory() || readOnly_) return;
  // PASSIVE copies what it can without waiting for other readers or writers. Writes that are still
  // held are not copied, so Commit belongs before it.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Warn("Save database checkpoint failed: {}", ErrorText(db_, rc));
}

// Runs the full check, which is slower than the quick one made on opening. Only the first row is
// read; if there is none, the error text is returned instead.
std::string StoreDatabase::IntegrityCheck() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr);
  std::string result;
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    result = t ? reinterpret_cast<const char*>(t) : "";
  } else {
    result = ErrorText(db_, rc);
  }
  sqlite3_finalize(s);
  return result;
}

// ---- StoreSystem ----

StoreDatabase* StoreSystem::Database(const std::string& dataDir) {
  // tried_ keeps a failed open from being repeated, and its errors from being logged again, on
  // each later access.
  if (!db_ && !tried_) {
    tried_ = true;
    if (dataDir.empty()) Log::Info("No data folder: the player's data is kept in memory for this run");
    db_ = StoreDatabase::Open(dataDir.empty() ? std::string() : (fs::path(dataDir) / kFileName).string());
  }
  return db_.get();
}

StoreDatabase* StoreSystem::Current() {
  World* w = World::Current();
  if (!w) {
    // The flag is shared by the whole process, so the message appears once even if worlds come and
    // go.
    static bool warned = false;
    if (!warned) Log::Error("The stores were used without a world; nothing is read or written");
    warned = true;
    return nullptr;
  }
  return w->GetOrAddSystem<StoreSystem>().Database(w->app().persistentDataPath);
}

// Unlike Current this does not open the database; it only makes sure the system exists.
StoreSystem* StoreSystem::CurrentSystem() {
  World* w = World::Current();
  return w ? &w->GetOrAddSystem<StoreSystem>() : nullptr;
}

// Writers run in the order they were added, and adding the same one twice runs it twice.
void StoreSystem::AddCommitWriter(Behaviour& owner, std::function<void()> write) {
  writers_.push_back({Ref<Behaviour>(&owner), std::move(write)});
}

void StoreSystem::CommitNow() {
  // Cleared before the writers run, so a CommitSoon called by one of them stands and leads to
  // another commit at a later frame end.
  commitRequested_ = false;
  // The interval counts from the latest attempt, whatever started it and whether or not it
  // succeeds. After one at 10.0 the next timed commit comes at the first frame end at or past
  // 13.0.
  lastCommit_ = world().time().unscaledTime;
  std::erase_if(writers_, [](const Writer& wr) { return !wr.owner; });
  StoreDatabase* db = Database(world().app().persistentDataPath);
  if (!db) return;
  // One transaction however many keys the writers touch.
  db->BeginBatch();
  for (size_t i = 0; i < writers_.size(); ++i) {
    try {
      // The owner is checked again here because an earlier writer may have ended its life since
      // the list was cleaned. A std::exception from one writer is logged and the remaining ones
      // still run.
      if (writers_[i].owner) writers_[i].write();
    } catch (const std::exception& e) {
      Log::Error("Saving the state of \"{}\" failed: {}", writers_[i].owner->gameObject().name, e.what());
    }
  }
  db->CommitBatch();
  // This also commits what the setters had held before the writers ran. When the caller is itself
  // inside a batch, it waits for that batch to end.
  db->Commit();
}

void StoreSystem::OnFrameEnd() {
  // Until something uses a store there are no held writes, and returning here keeps the mere
  // passing of frames from opening the file.
  if (!db_) return;
  if (commitRequested_ || world().time().unscaledTime - lastCommit_ >= kCommitInterval) CommitNow();
}

}  // namespace engine
