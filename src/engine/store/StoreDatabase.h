#pragma once
// The player's database: one SQLite file holding the preferences table and the save table.
//
// Each key keeps its value with the kind it was written as, so a read of another kind is noticed
// (and answered with the caller's default). WAL journal. Writes are held: the first write after a
// commit opens a transaction that stays open until Commit, so the file only ever holds the state
// of a moment the owner chose to commit, and a crash or kill in between keeps the last such
// moment whole. A batch (BeginBatch … CommitBatch) is a savepoint inside it that an error can
// undo on its own. A write that changes nothing leaves the file untouched.
//
// A file that cannot be opened, or fails the quick integrity check when opened, is moved aside
// next to it with a time stamp (never deleted), an error names both files, and a fresh database
// takes its place. A sound file that the folder or the file itself will not let us write is opened
// read-only instead: the progress loads, an error says it cannot be saved, and only the first
// failed write is logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class StoreTable { Preferences, Save };

// What a value was written as.
enum class StoreKind : int { Int = 0, Bool = 1, Float = 2, Text = 3, IntArray = 4, Record = 5, List = 6 };
const char* StoreKindName(StoreKind kind);

// A stored value: `number` for Int/Bool, `real` for Float, `text` for the rest (JSON for arrays,
// records and lists).
struct StoreValue {
  StoreKind kind = StoreKind::Int;
  int64_t number = 0;
  double real = 0.0;
  std::string text;
};

class StoreDatabase {
 public:
  // The file of the given path, repaired as above; an in-memory database when the path is empty
  // or no file can be made to work at all (then nothing outlives the run, and that is logged).
  // Nothing only when SQLite cannot work at all (logged).
  static std::unique_ptr<StoreDatabase> Open(const std::string& path);
  // Takes over an open connection; use Open.
  StoreDatabase(sqlite3* db, std::string path);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const std::string& path() const { return path_; }  // empty in memory
  bool inMemory() const { return path_.empty(); }
  // The file could only be opened for reading, or a write found it so: writes fail, quietly.
  bool readOnly() const { return readOnly_; }
  // A data folder was given, but nothing of this run reaches a file (read-only, or in memory
  // because no file could be used).
  bool unsaved() const { return unsaved_; }
  // True once for an unsaved database, so the player is told a single time.
  bool TakeUnsavedNotice() {
    const bool tell = unsaved_ && !unsavedNoticeTaken_;
    if (tell) unsavedNoticeTaken_ = true;
    return tell;
  }
  // Makes Open treat every file as one that refuses writes, as an unwritable folder does. Tests
  // need it where permissions stop nothing (run as root).
  static void RefuseWritesForTesting(bool refuse) { sRefuseWrites = refuse; }

  // False when the key is absent (or the read failed, which is logged).
  bool Read(StoreTable table, std::string_view key, StoreValue& out);
  bool Has(StoreTable table, std::string_view key);
  // Logs and returns false when the write fails.
  bool Write(StoreTable table, std::string_view key, StoreKind kind, int64_t number);
  bool Write(StoreTable table, std::string_view key, double real);
  bool Write(StoreTable table, std::string_view key, StoreKind kind, std::string_view text);
  bool Delete(StoreTable table, std::string_view key);
  bool DeleteAll(StoreTable table);

  // Batches nest; the outermost one is a savepoint of the held writes.
  void BeginBatch();
  void CommitBatch();
  // Drops the whole outermost batch, whatever depth it is called at; earlier held writes stay.
  void RollbackBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  // Makes every held write durable in one transaction. Inside a batch it waits for the batch to
  // end. A failed commit is logged; the writes stay held for the next try when SQLite keeps them.
  void Commit();
  bool hasHeldWrites() const { return held_; }
  // Commits that reached the file, for tests and the log.
  int64_t commits() const { return commits_; }

  // Moves everything committed in the WAL into the main file.
  void Checkpoint();
  // "ok" or the first problem PRAGMA integrity_check reports.
  std::string IntegrityCheck();

 private:
  struct Statements;
  bool Prepare();
  bool Step(sqlite3_stmt* s, std::string_view what, std::string_view key);
  bool Bind(sqlite3_stmt* s, std::string_view key);
  // Opens the held transaction when none is open.
  bool Hold();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::unique_ptr<Statements> st_;
  int batchDepth_ = 0;
  bool held_ = false;
  bool commitAfterBatch_ = false;
  int64_t commits_ = 0;
  bool readOnly_ = false;
  bool unsaved_ = false;
  bool readOnlyWriteLogged_ = false;
  bool unsavedNoticeTaken_ = false;
  static bool sRefuseWrites;
};

// The current world's database, opened on first use in the player's data folder
// (`persistentDataPath`, which --data-dir sets). A world without a data folder, such as a test
// world, keeps its stores in memory.
//
// It also decides when the held writes become durable: every kCommitInterval seconds of unscaled
// time, at the end of a frame that asked for it (a milestone), or at once. Before each commit the
// commit writers put what their owners keep in memory into the held writes, so every commit is a
// snapshot of one moment.
class StoreSystem final : public EngineSystem {
 public:
  static constexpr const char* kFileName = "save.db";
  static constexpr double kCommitInterval = 3.0;
  // The database in `dataDir`, opened by the first call; later calls return it whatever they pass.
  // Nothing only when SQLite could not open even an in-memory database.
  StoreDatabase* Database(const std::string& dataDir);
  // The database of World::Current(); nothing (logged once) when there is no world.
  static StoreDatabase* Current();
  // The current world's store system; nothing when there is no world.
  static StoreSystem* CurrentSystem();

  // `write` runs before every commit while `owner` lives.
  void AddCommitWriter(Behaviour& owner, std::function<void()> write);
  // Commits at the end of this frame.
  void RequestCommit() { commitRequested_ = true; }
  // Runs the writers and commits now.
  void CommitNow();

  void OnFrameEnd() override;
  // A save asked for as the game is suspended still reaches the disk.
  bool RunsWhileSuspended() const override { return true; }

 private:
  struct Writer {
    Ref<Behaviour> owner;
    std::function<void()> write;
  };
  std::unique_ptr<StoreDatabase> db_;
  bool tried_ = false;
  bool commitRequested_ = false;
  double lastCommit_ = 0.0;
  std::vector<Writer> writers_;
};

}  // namespace engine
