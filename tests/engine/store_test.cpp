// The preferences and save stores: typed round trips, defaults, held writes and batches, a writer
// killed between commits, and broken database files moved aside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/math/BigInteger.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "harness/TempDir.h"
#include "harness/TestWorld.h"
#include "harness/WriteRefusal.h"

namespace fs = std::filesystem;
using namespace engine;

namespace sample {
// A read that falls back on StoreEntry{} gives false, 1 and 1, so the tests store other values,
// such as true, 7, 31, where they must tell a stored record from its default.
struct StoreEntry {
  bool ads = false;
  int level = 1;
  int number = 1;
};
ENGINE_JSON_RECORD(StoreEntry, ads, level, number)

struct Elite {
  int index = 0;
  int level = 0;
  float coins = 0.0f;
  float tokens = 0.0f;
  // A number kept as text: the round trip uses 30 digits, far more than a 64-bit integer can hold.
  std::string health = "1";
};
ENGINE_JSON_RECORD(Elite, index, level, coins, tokens, health)
}  // namespace sample

namespace {

// Shared by the killed writer and the test that reads its file afterwards: one writes key_0 to
// key_24, the other expects to find exactly those, so both must use this constant.
constexpr int kBatchKeys = 25;
// A process turns into the writer only if this variable and the next are both set. The test puts
// them in the environment copy it hands to execve, so its own environment stays as it was.
constexpr const char* kWriterEnv = "BB_STORE_CRASH_WRITER";
constexpr const char* kWriterFdEnv = "BB_STORE_CRASH_FD";

// The killed writer: this test program started again with the variables above. It loops over
// batches of the same shape until it is killed; it never reaches the tests.
[[noreturn]] void RunCrashWriter(const char* dir, int readyFd) {
  WorldOptions options;
  options.dataDir = dir;
  World world(options);
  // Only the first 12 characters change from batch to batch. The number is padded with zeros, so
  // batch 7 starts with 000000000007 and the length stays at 8192, which the reader checks as
  // well.
  std::string blob(8192, 'x');
  for (int batch = 1;; ++batch) {
    // Single writes, as the game makes them, held until the commit that ends the round.
    for (int k = 0; k < kBatchKeys; ++k) SaveStore::SetInt("key_" + std::to_string(k), batch);
    blob.replace(0, 12, fmt::format("{:012}", batch));
    SaveStore::SetString("blob", blob);
    // All values of a round carry the same number and go out with one commit. After a kill, the
    // reader takes this key as the reference and compares the others with it.
    SaveStore::SetInt("batch", batch);
    SaveStore::CommitNow();
    // The byte is sent only once the third commit has returned, which lets the parent insist on a
    // batch of at least 3. The loop then goes on without waiting for an answer.
    if (batch == 3) {
      char ready = 'r';
      (void)!write(readyFd, &ready, 1);
    }
  }
}

// Initialising this constant runs the check before main, and so before gtest starts a test. In an
// ordinary run a variable is missing and the lambda returns false; in the child, RunCrashWriter
// never returns.
const bool kIsCrashWriter = [] {
  const char* dir = std::getenv(kWriterEnv);
  const char* fd = std::getenv(kWriterFdEnv);
  if (dir && fd) RunCrashWriter(dir, std::atoi(fd));
  return false;
}();


// A headless world whose stores live in `dir`, as --data-dir sets them.
struct StoreWorld : harness::TestWorld {
  // The path is set as soon as the base world is built and before a test makes its first store
  // call, so that the stores open in `dir`.
  explicit StoreWorld(const fs::path& dir) { (*this)->app().persistentDataPath = dir.string(); }
};

// gtest builds a new fixture object for each test, so each one starts with a temporary folder of
// its own.
class Stores : public ::testing::Test {
 protected:
  harness::TempDir dir;
  fs::path db() const { return dir.path / StoreSystem::kFileName; }
};

}  // namespace

// The first world has to close before the second opens, as closing it is what brings held writes
// to the file. The reads then pass defaults that differ from the stored values, so a lost key
// can't pass as a successful read.
TEST_F(Stores, EveryTypeRoundTripsThroughTheFile) {
  const std::vector<int> tanks{2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60};
  const std::vector<sample::Elite> elites{{1, 10, 2.5f, 0.0f, "123456789012345678901234567890"},
                                          {2, 15, 0.0f, 300.5f, "7"}};
  {
    StoreWorld world(dir.path);
    SaveStore::SetInt("User_Level", -12);
    SaveStore::SetBool("User_Audio", false);
    SaveStore::SetFloat("Balance_Coins", 12.34f);
    // About -9.9e19, below the 64-bit minimum of about -9.2e18. It's therefore stored as text and
    // compared through BigInteger.
    SaveStore::SetString("mScore", "-98765432109876543210");
    // A stored empty text must stay distinct from a missing key: the read below passes "none" and
    // still expects "".
    SaveStore::SetString("User_IDFA", "");
    SaveStore::SetIntArray("mTanks", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});  // a longer text overwritten next
    SaveStore::SetIntArray("mTanks", tanks);
    SaveStore::SetIntArray("No_Tanks", {});
    SaveStore::SetIntArray("Extremes", {INT32_MIN, INT32_MAX, -1});
    SaveStore::SetRecord("Tanks_Store_Config_7", sample::StoreEntry{true, 7, 31});
    SaveStore::SetList("Elite_List", elites);
    SaveStore::SetList("Empty_List", std::vector<sample::Elite>{});
    PlayerPrefs::SetInt("isFirstBoss", 1);
    // The same key as in the save store, with another value. Both are read back later, which shows
    // that the two stores don't share their keys.
    PlayerPrefs::SetString("mScore", "a preference, apart from the save key");
    PlayerPrefs::Save();
  }
  StoreWorld world(dir.path);
  EXPECT_EQ(SaveStore::GetInt("User_Level", 1), -12);
  EXPECT_FALSE(SaveStore::GetBool("User_Audio", true));
  EXPECT_FLOAT_EQ(SaveStore::GetFloat("Balance_Coins", 0.0f), 12.34f);
  EXPECT_EQ(BigInteger::Parse(SaveStore::GetString("mScore", "1000")), BigInteger::Parse("-98765432109876543210"));
  EXPECT_EQ(SaveStore::GetString("User_IDFA", "none"), "");
  EXPECT_EQ(SaveStore::GetIntArray("mTanks", {}), tanks);
  EXPECT_TRUE(SaveStore::GetIntArray("No_Tanks", {1}).empty());
  EXPECT_EQ(SaveStore::GetIntArray("Extremes", {}), (std::vector<int>{INT32_MIN, INT32_MAX, -1}));
  auto entry = SaveStore::GetRecord("Tanks_Store_Config_7", sample::StoreEntry{});
  EXPECT_TRUE(entry.ads);
  EXPECT_EQ(entry.level, 7);
  EXPECT_EQ(entry.number, 31);
  auto list = SaveStore::GetList("Elite_List", std::vector<sample::Elite>{});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].health, "123456789012345678901234567890");
  EXPECT_FLOAT_EQ(list[1].tokens, 300.5f);
  // The default holds one element, so an empty result can only come from the stored empty list.
  EXPECT_TRUE(SaveStore::GetList("Empty_List", std::vector<sample::Elite>{{}}).empty());
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstBoss", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("mScore"), "a preference, apart from the save key");
  EXPECT_TRUE(SaveStore::HasKey("mTanks"));
  EXPECT_FALSE(PlayerPrefs::HasKey("mTanks"));

  // Overwrites and deletes reach the file too, with the next commit.
  SaveStore::SetInt("User_Level", 3);
  SaveStore::DeleteKey("mTanks");
  PlayerPrefs::DeleteKey("isFirstBoss");
  SaveStore::CommitNow();
  // `world` is still open here, so its closing can't be what wrote the changes: CommitNow must
  // have brought them to the file, including the deleted preference.
  StoreWorld again(dir.path);
  EXPECT_EQ(SaveStore::GetInt("User_Level", 1), 3);
  EXPECT_FALSE(SaveStore::HasKey("mTanks"));
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstBoss", 0), 0);
  PlayerPrefs::DeleteAll();  // clears the preferences only
  EXPECT_FALSE(PlayerPrefs::HasKey("mScore"));
  EXPECT_TRUE(SaveStore::HasKey("mScore"));
  SaveStore::DeleteAll();
  EXPECT_FALSE(SaveStore::HasKey("mScore"));
}

TEST_F(Stores, MissingKeysGiveTheirDefaults) {
  StoreWorld world(dir.path);
  // Capturing starts before the reads because a missing key must also be silent: the default comes
  // back and no line is logged.
  LogCapture log;
  EXPECT_EQ(SaveStore::GetInt("mKey", 0), 0);
  EXPECT_EQ(SaveStore::GetInt("User_Level", 1), 1);
  EXPECT_TRUE(SaveStore::GetBool("User_Taptic", true));
  EXPECT_FALSE(SaveStore::GetBool("level_reward_1_1", false));
  EXPECT_FLOAT_EQ(SaveStore::GetFloat("Balance_Coins", 0.25f), 0.25f);
  EXPECT_EQ(SaveStore::GetString("mScore", "1000"), "1000");
  EXPECT_EQ(SaveStore::GetIntArray("mTanks", {2, 0, 0, 0, 2}), (std::vector<int>{2, 0, 0, 0, 2}));
  // Level 3 differs from the record's own initial value of 1, so the default handed in must come
  // back, not a newly made record.
  EXPECT_EQ(SaveStore::GetRecord("Tanks_Store_Config_3", sample::StoreEntry{false, 3, 1}).level, 3);
  EXPECT_EQ(SaveStore::GetList("Elite_List", std::vector<sample::Elite>{{}, {}}).size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetInt("AddSpeed_Time"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("nothing", "fallback"), "fallback");
  EXPECT_FALSE(SaveStore::HasKey("mKey"));
  // gtest evaluates the message after << only when the check fails, so front() isn't reached while
  // the list is empty.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(Stores, AValueOfAnotherKindReadsAsTheDefaultWithAWarning) {
  StoreWorld world(dir.path);
  SaveStore::SetInt("mKey", 5);
  SaveStore::SetString("mScore", "1000");
  SaveStore::SetRecord("entry", sample::StoreEntry{});
  SaveStore::SetList("Elite_List", std::vector<sample::Elite>{{}});
  // Stored as a record, but its content is a list of texts. The kind matches when it's read as an
  // Elite and only the reading of the content fails, hence the different warning checked below.
  SaveStore::SetRecord("not_an_elite", std::vector<std::string>{"a"});
  PlayerPrefs::SetString("isSound2DMute", "yes");
  // Starts after the writes, so the warnings counted below come from the mismatched reads alone.
  LogCapture log;
  EXPECT_EQ(SaveStore::GetString("mKey", "d"), "d");
  // Kinds aren't converted into one another: the stored int 5 doesn't read as true here, nor as
  // 5.0 in the next check.
  EXPECT_FALSE(SaveStore::GetBool("mKey", false));
  EXPECT_FLOAT_EQ(SaveStore::GetFloat("mKey", -1.0f), -1.0f);
  EXPECT_EQ(SaveStore::GetInt("mScore", 7), 7);
  EXPECT_TRUE(SaveStore::GetIntArray("entry", {}).empty());
  EXPECT_EQ(SaveStore::GetList("entry", std::vector<sample::StoreEntry>{}).size(), 0u);
  EXPECT_EQ(SaveStore::GetRecord("Elite_List", sample::StoreEntry{false, 9, 1}).level, 9);
  EXPECT_EQ(SaveStore::GetRecord("not_an_elite", sample::Elite{0, 4}).level, 4);  // a record, but not this one
  EXPECT_EQ(PlayerPrefs::GetInt("isSound2DMute", 0), 0);
  EXPECT_EQ(log.Count("Save key \"mKey\" holds an int, not a text"), 1);
  EXPECT_EQ(log.Count("Save key \"not_an_elite\" could not be read"), 1);
  EXPECT_EQ(log.Count("Preference \"isSound2DMute\" holds a text, not an int"), 1);
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
  // One warning for each of the nine mismatched reads, from GetString on "mKey" to GetInt on the
  // preference. A new mismatched read above needs this number raised.
  EXPECT_EQ(warnings, 9);
  // The stored values themselves are untouched.
  EXPECT_EQ(SaveStore::GetInt("mKey", 0), 5);
}

TEST_F(Stores, WritesAreHeldUntilACommitAndABatchUndoesItselfAlone) {
  StoreWorld world(dir.path);
  SaveStore::SetInt("mKey", 1);
  SaveStore::CommitNow();
  // Being a connection of its own, it sees only what has been committed, while SaveStore also sees
  // the writes still held. Comparing the two shows when a commit happened.
  auto other = StoreDatabase::Open(db().string());  // a second reader of the same file
  ASSERT_TRUE(other);
  // Gives -1 for a key that isn't in the file, a value this test never stores.
  auto seen = [&](const char* key) {
    StoreValue v;
    return other->Read(StoreTable::Save, key, v) ? v.number : -1;
  };
  EXPECT_EQ(seen("mKey"), 1);
  SaveStore::SetInt("mKey", 2);
  {
    SaveStore::Batch batch;
    {
      SaveStore::Batch inner;  // nested: part of the outer batch
      SaveStore::SetInt("User_Level", 9);
    }
  }
  EXPECT_EQ(SaveStore::GetInt("mKey", 0), 2);  // the writer sees what it holds
  // Both batches have closed by now, yet the file still holds 1: the end of a batch keeps its
  // writes together but doesn't commit them.
  EXPECT_EQ(seen("mKey"), 1);
  EXPECT_EQ(seen("User_Level"), -1);

  // A batch left by an exception keeps none of its writes, and only its own are undone.
  try {
    SaveStore::Batch batch;
    SaveStore::SetInt("mKey", 3);
    // Unwinding destroys the batch, which takes back the 3. The 2 in mKey and the 9 in User_Level
    // were held before this batch began, so they must survive although neither is in the file yet.
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(SaveStore::GetInt("mKey", 0), 2);
  EXPECT_EQ(SaveStore::GetInt("User_Level", 0), 9);

  // A milestone commits at the end of the frame; unchanged values cost no commit.
  SaveStore::CommitSoon();
  // CommitSoon only asks for the commit. The file keeps the old value until the next frame has
  // run.
  EXPECT_EQ(seen("mKey"), 1);
  world.Step();
  EXPECT_EQ(seen("mKey"), 2);
  EXPECT_EQ(seen("User_Level"), 9);
  StoreDatabase* own = StoreSystem::Current();
  // Taken just before the next write, so the check below sees exactly one more commit for that
  // SetInt and CommitNow.
  const int64_t commits = own->commits();
  SaveStore::SetInt("mKey", 2);
  SaveStore::CommitNow();
  EXPECT_EQ(own->commits(), commits + 1);
  EXPECT_EQ(seen("mKey"), 2);

  // The steady cadence commits without being asked.
  SaveStore::SetInt("mKey", 4);
  // Runs slightly longer than the interval, so that a regular commit falls within it whatever the
  // frame boundaries.
  world.RunFor(StoreSystem::kCommitInterval + 0.1);
  EXPECT_EQ(seen("mKey"), 4);
}

TEST_F(Stores, AWriterKilledBetweenCommitsLeavesTheLastCommitWhole) {
  // The rounds share the fixture's folder, so from the second on the writer opens a file that a
  // killed writer left behind. Its batches start at 1 again, and the ready byte again means three
  // commits of this run.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kWriterEnv) + "=" + dir.path.string());
    // A descriptor made by pipe() stays open across execve, so its number still means the same
    // pipe in the child.
    env.push_back(std::string(kWriterFdEnv) + "=" + std::to_string(pipeFds[1]));
    std::vector<char*> envp;
    // These pointers lead into the strings of `env`, which mustn't be changed from here until
    // execve has used them.
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    // On Linux this path names the running program, so the child starts the same binary again.
    // It's a writable array because argv takes char* and not const char*.
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};

    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Everything that allocates was done before the fork. The child only calls close, execve and
    // _exit, which are allowed even if another thread held a lock at the moment of the fork.
    if (child == 0) {
      close(pipeFds[0]);
      execve(self, argv, envp.data());
      // Reached only if execve fails. _exit skips destructors and exit handlers, so the child
      // can't clean up the temporary folder the parent is still using.
      _exit(127);
    }
    // With this copy closed, the child holds the last write end. If it dies early, poll returns at
    // once with a hang-up instead of waiting 30 seconds, and the status check below then fails the
    // test.
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 30000), 1) << "the writer never committed a batch";
    // Let it run on for a while so the kill lands somewhere inside its loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 35 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the writer is really gone, so it can neither write nor hold a lock when the file
    // is reopened.
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // SQLite removes this journal when the last connection closes properly. Finding it shows that
    // the writer was cut off and that reopening has something to recover.
    EXPECT_TRUE(fs::exists(db().string() + "-wal")) << "the writer died without its journal";

    LogCapture log;
    auto reopened = StoreDatabase::Open(db().string());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->path(), db().string());
    EXPECT_FALSE(log.Contains("moved to"));
    EXPECT_EQ(reopened->IntegrityCheck(), "ok");
    StoreValue v;
    ASSERT_TRUE(reopened->Read(StoreTable::Save, "batch", v));
    int64_t batch = v.number;
    EXPECT_GE(batch, 3);
    for (int k = 0; k < kBatchKeys; ++k) {
      ASSERT_TRUE(reopened->Read(StoreTable::Save, "key_" + std::to_string(k), v));
      // If the last commit was number 41, key_0 to key_24 all hold 41 and the blob starts with
      // 000000000041. A mixture of 40 and 41 would mean that half a commit got through.
      EXPECT_EQ(v.number, batch) << "key_" << k;
    }
    ASSERT_TRUE(reopened->Read(StoreTable::Save, "blob", v));
    EXPECT_EQ(v.text.substr(0, 12), fmt::format("{:012}", batch));
    EXPECT_EQ(v.text.size(), 8192u);
  }
}

TEST_F(Stores, ABrokenDatabaseIsMovedAsideAndAFreshOneWorks) {
  struct Case {
    const char* what;
    // Gets the path where the store will look for its file and leaves something unusable there: a
    // file without a database, a folder that isn't empty, or a real database with damaged bytes.
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& p) { std::ofstream(p) << std::string(3000, '\x5a') << "not a database"; }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a damaged page",
       [](const fs::path& p) {
         {
           auto db = StoreDatabase::Open(p.string());
           // 400 texts of 200 characters come to 80,000 bytes, far more than the 8192 skipped
           // below, so the damage lands inside existing data and doesn't lengthen the file.
           for (int i = 0; i < 400; ++i) db->Write(StoreTable::Save, "k" + std::to_string(i), StoreKind::Text, std::string(200, 'v'));
         }  // closing folds the journal into the file
         // Opening for both reading and writing keeps the content; an output stream alone would
         // cut the file to nothing first.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 * 2);  // the head of the save table's first page
         f << std::string(64, '\x7f');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::TempDir here;
    fs::path file = here.path / StoreSystem::kFileName;
    c.spoil(file);
    // Kind and size are noted before a world opens the store, because the file will have another
    // name after that.
    const bool wasFolder = fs::is_directory(file);
    const auto size = wasFolder ? 0 : fs::file_size(file);
    {
      // Has to exist before the world, since the message appears while the store is being opened.
      LogCapture log;
      StoreWorld world(here.path);
      EXPECT_EQ(SaveStore::GetInt("mKey", 4), 4);
      SaveStore::SetInt("mKey", 8);
      ASSERT_EQ(log.lines().size(), 1u);
      const auto& line = log.lines().front();
      EXPECT_EQ(line.level, LogLevel::Error);
      EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
      EXPECT_NE(line.text.find(".broken-"), std::string::npos) << line.text;
    }
    // The spoiled file is kept beside the fresh one, and the fresh one persists.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(here.path)) {
      std::string name = e.path().filename().string();
      // rfind with position 0 is a test for the beginning of the name. Journal files moved along
      // with the database have the same beginning and are left out, so that one spoiled store
      // counts once.
      if (name.rfind(std::string(StoreSystem::kFileName) + ".broken-", 0) == 0 && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        aside.push_back(e.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::is_directory(aside[0]), wasFolder);
    if (!wasFolder) {
      // An unchanged size shows that the file was renamed rather than cut short or rewritten.
      EXPECT_EQ(fs::file_size(aside[0]), size);
    }
    StoreWorld world(here.path);
    EXPECT_EQ(SaveStore::GetInt("mKey", 0), 8);
  }
}

TEST_F(Stores, AWorldWithoutADataFolderKeepsItsStoresInMemory) {
  {
    harness::TestWorld world;
    SaveStore::SetInt("mKey", 3);
    EXPECT_EQ(SaveStore::GetInt("mKey", 0), 3);
    EXPECT_TRUE(world->GetSystem<StoreSystem>()->Database("")->inMemory());
  }
  // The first world is gone by now, and its 3 with it: a store in memory lasts only as long as its
  // world.
  harness::TestWorld next;
  EXPECT_EQ(SaveStore::GetInt("mKey", 0), 0);
}

TEST_F(Stores, ASoundSaveThatCannotBeWrittenIsLoadedReadOnlyAndSaysSoOnce) {
  // Two ways to refuse writes, through the folder or through the file itself. Both must end the
  // same way: the progress loads and nothing is replaced.
  for (const bool refuseTheFolder : {true, false}) {
    SCOPED_TRACE(refuseTheFolder ? "an unwritable folder" : "a read-only file");
    harness::TempDir here;
    const fs::path file = here.path / StoreSystem::kFileName;
    {
      StoreWorld world(here.path);
      SaveStore::SetInt("mKey", 7);
      SaveStore::SetRecord("Tanks_Store_Config_3", sample::StoreEntry{true, 3, 5});
    }
    {
      // Declared before the world, so it's in force when the store opens and, as locals are
      // destroyed in reverse order, is lifted only after the world has closed.
      harness::WriteRefusal refusal(refuseTheFolder ? here.path : file);
      LogCapture log;
      StoreWorld world(here.path);
      EXPECT_EQ(SaveStore::GetInt("mKey", 0), 7);
      EXPECT_EQ(SaveStore::GetRecord("Tanks_Store_Config_3", sample::StoreEntry{}).number, 5);
      StoreDatabase* db = StoreSystem::Current();
      ASSERT_NE(db, nullptr);
      EXPECT_EQ(db->path(), file.string());
      EXPECT_TRUE(db->readOnly());
      EXPECT_TRUE(db->unsaved());
      EXPECT_TRUE(db->TakeUnsavedNotice());
      EXPECT_FALSE(db->TakeUnsavedNotice());  // the player is told once
      // Ten seconds of a running game's saves: the line at opening said they fail; each reports it.
      for (int i = 0; i < 21; ++i) {
        SaveStore::Batch batch;
        SaveStore::SetInt("mKey", 100 + i);
        SaveStore::SetRecord("Tanks_Store_Config_3", sample::StoreEntry{true, 3, 6 + i});
      }
      EXPECT_FALSE(db->Write(StoreTable::Save, "mKey", StoreKind::Int, 1));
      PlayerPrefs::Save();
      // The refused writes leave no trace in this run either: the last one in the loop tried 120,
      // and the stored 7 still comes back.
      EXPECT_EQ(SaveStore::GetInt("mKey", 0), 7);
      EXPECT_EQ(log.Count("the saved progress is loaded, but nothing of this run can be saved"), 1);
      // The 21 batches, the direct write and PlayerPrefs::Save add no line of their own; the one
      // from opening stands alone.
      EXPECT_EQ(log.lines().size(), 1u) << log.lines().back().text;
      EXPECT_FALSE(log.Contains("moved"));
    }
    // Nothing was moved or spoiled: with writes allowed again the same file saves as before.
    for (const auto& e : fs::directory_iterator(here.path)) {
      EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
    StoreWorld world(here.path);
    EXPECT_FALSE(StoreSystem::Current()->readOnly());
    EXPECT_EQ(SaveStore::GetInt("mKey", 0), 7);
    SaveStore::SetInt("mKey", 8);
    SaveStore::CommitNow();
    // Opened while the previous world is still there, so the 8 must have reached the file through
    // CommitNow and not through closing.
    StoreWorld again(here.path);
    EXPECT_EQ(SaveStore::GetInt("mKey", 0), 8);
  }
}

TEST_F(Stores, OpeningSaysWhatBecameOfAFileItCouldNotUse) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path&)> prepare;  // gives the data folder
    const char* message;
    LogLevel level;
    // Whether a value outlives its world. Where it's false, the store runs in memory, and the
    // second world finds only the default.
    bool saved;
  };
  const Case cases[] = {
      {"a data folder that cannot be made",
       [](const fs::path& p) {
         // A regular file stands where a parent folder is needed, so "data" can't be created below
         // it. This holds for root too, unlike a refusal by permissions.
         std::ofstream(p / "not-a-folder") << "x";
         return p / "not-a-folder" / "data";
       },
       "No save database could be created at", LogLevel::Error, false},
      {"an empty file",
       [](const fs::path& p) {
         std::ofstream(p / StoreSystem::kFileName).flush();
         return p;
       },
       "was an empty file (0 bytes): a new game starts", LogLevel::Warning, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::TempDir here;
    const fs::path folder = c.prepare(here.path);
    {
      LogCapture log;
      StoreWorld world(folder);
      EXPECT_EQ(SaveStore::GetInt("mKey", 4), 4);
      SaveStore::SetInt("mKey", 8);
      // The game stays playable in both cases: the running world reads back its own write whether
      // or not it can be saved.
      EXPECT_EQ(SaveStore::GetInt("mKey", 0), 8);
      ASSERT_EQ(log.lines().size(), 1u) << log.lines().back().text;
      EXPECT_EQ(log.lines()[0].level, c.level);
      EXPECT_NE(log.lines()[0].text.find(c.message), std::string::npos) << log.lines()[0].text;
      EXPECT_FALSE(log.Contains("moved"));
      EXPECT_EQ(StoreSystem::Current()->unsaved(), !c.saved);
      EXPECT_EQ(StoreSystem::Current()->inMemory(), !c.saved);
    }
    StoreWorld world(folder);
    EXPECT_EQ(SaveStore::GetInt("mKey", 0), c.saved ? 8 : 0);
  }
}

TEST_F(Stores, ABrokenFileInAFolderThatRefusesWritesIsKeptAndNeverClaimedMoved) {
  std::ofstream(db()) << std::string(3000, '\x5a') << "not a database";
  const auto size = fs::file_size(db());
  {
    // Renaming a file needs write permission on its folder, so refusing the folder makes the move
    // aside fail.
    harness::WriteRefusal refusal(dir.path);
    if (!refusal.byPermissions()) {
      // Root renames through the permissions, so the failed move cannot happen here; the seam
      // that stands in for them refuses the move before it is tried.
      GTEST_SKIP() << "permissions do not stop this user from writing";
    }
    LogCapture log;
    StoreWorld world(dir.path);
    EXPECT_EQ(SaveStore::GetInt("mKey", 4), 4);
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    EXPECT_TRUE(log.Contains("No save database could be opened at"));
    EXPECT_FALSE(log.Contains("moved to"));
    // With the broken file still in place, no fresh one can take its name, so the store falls back
    // to memory and reports itself as unsaved.
    EXPECT_TRUE(StoreSystem::Current()->inMemory());
    EXPECT_TRUE(StoreSystem::Current()->unsaved());
  }
  // Checked once the refusal is lifted: the failed attempt has neither emptied nor overwritten the
  // file.
  EXPECT_EQ(fs::file_size(db()), size);
}
