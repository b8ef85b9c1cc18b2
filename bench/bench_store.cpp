// The save store on a real file: saving the whole player record with a commit, and reading every
// key the game reads at start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// Times SaveStore writes and reads on a file in a temporary directory. Each benchmark first
// constructs a Fixture, which makes the directory and a World pointed at it; the static SaveStore
// calls that follow take no store handle. The saving benchmarks end every pass with CommitNow,
// while the reading and opening ones fill the store once through SavePlayerRecord before their
// loops.
struct StoreEntry {
  bool ads = false;
  int level = 1;
  int number = 1;
};
ENGINE_JSON_RECORD(StoreEntry, ads, level, number)

struct Fixture {
  fs::path dir;
  std::unique_ptr<World> world;
  Fixture() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and every
    // Fixture gets a directory of its own. The path is copied into dir before the pattern goes
    // away.
    std::string pattern = (fs::temp_directory_path() / "bb-bench-store-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    WorldOptions o;
    o.dataDir = dir.string();
    world = std::make_unique<World>(o);
  }
  ~Fixture() {
    // The World goes first, because its data directory is deleted next. The error_code overload of
    // remove_all reports a failure without throwing, which matters inside a destructor.
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The player record: the tank grid, the currencies and progress, the switches and day counters.
void SavePlayerRecord(int round) {
  // Stays alive until the function returns, so every write below happens within its lifetime.
  SaveStore::Batch batch;
  // Fifteen cells, the last of which varies between 0 and 59: round 61 stores 1.
  SaveStore::SetIntArray("mTanks", {2, 0, 0, 0, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, round % 60});
  // Kept as text because the number is too long for a 64-bit integer: round 7 gives 31 digits.
  SaveStore::SetString("mScore", "123456789012345678901234567890" + std::to_string(round));
  SaveStore::SetString("Balance_Chips", "98765432109876543210");
  SaveStore::SetFloat("Balance_Coins", 12.5f + static_cast<float>(round));
  for (const char* key : {"mKey", "User_Level", "User_Stage", "mMergeLevel", "mLast_quit_time", "mGet_ads_times",
                          "mGet_box_times", "mGet_level_up_times", "mGet_score_times", "mGet_tanks_times", "mDie_cubes",
                          "mGet_combat_times", "mGet_combat_total_times", "mGoldRushTims", "mSpinTimes",
                          "Paypal_card_2", "Paypal_card_5", "Paypal_card_10"}) {
    SaveStore::SetInt(key, round);
  }
  SaveStore::SetBool("User_Taptic", true);
  SaveStore::SetBool("User_Audio", round % 2 == 0);
  SaveStore::SetBool("mGet_combat_show", true);
}

// What the game does on every save: the whole record written into the held writes, with a purchase
// counter, and committed as one transaction.
void BM_SaveWholeRecordAndCommit(benchmark::State& state) {
  Fixture f;
  GameData d;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // The score, the last tank cell and the store entry change on every pass, so each commit has
    // new values to write. The keys stay the same, so values are replaced and the set of keys does
    // not grow with the number of iterations.
    d.mScore += 1;
    d.mTanks[14] = round % 60;
    SaveStore::SetRecord("Tanks_Store_Config_3", StoreEntry{false, 3, round});
    d.SavePlayer();
    SaveStore::CommitNow();
  }
  state.SetLabel("the record and a store entry, WAL, one commit");
}
BENCHMARK(BM_SaveWholeRecordAndCommit)->Unit(benchmark::kMicrosecond);

// The steady cadence while nothing changes: the record is written again and nothing reaches the file.
void BM_SaveUnchangedRecord(benchmark::State& state) {
  Fixture f;
  GameData d;
  for (auto _ : state) {
    d.SavePlayer();
    SaveStore::CommitNow();
  }
}
BENCHMARK(BM_SaveUnchangedRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveKeysOneByOne(benchmark::State& state) {
  Fixture f;
  int round = 0;
  for (auto _ : state) {
    // The increment comes before the write, so each pass stores a value different from the last.
    SaveStore::SetInt("mKey", ++round);
    SaveStore::CommitNow();
  }
  state.SetLabel("one key, one commit");
}
BENCHMARK(BM_SaveKeysOneByOne)->Unit(benchmark::kMicrosecond);

// Every key start-up reads: the player record, the profile, the 60 store entries, the gems,
// buff times, the elite queue and the preferences.
void BM_ReadAllKeysAtStartUp(benchmark::State& state) {
  Fixture f;
  SavePlayerRecord(1);
  for (int level = 1; level <= 60; ++level) SaveStore::SetRecord("Tanks_Store_Config_" + std::to_string(level), StoreEntry{false, level, 3});
  for (int id = 10; id <= 20; ++id) SaveStore::SetInt("User_Gems_" + std::to_string(id), id);
  // Key strings are built ahead of the loop, which keeps their concatenation out of the timing.
  std::vector<std::string> storeKeys, gemKeys;
  for (int level = 1; level <= 60; ++level) storeKeys.push_back("Tanks_Store_Config_" + std::to_string(level));
  // Two keys for each of 11 ids make 22. The setup above writes just the User_Gems_ half, so the
  // benchmark also covers lookups of keys it has not stored.
  for (int id = 10; id <= 20; ++id) {
    gemKeys.push_back("User_Gems_" + std::to_string(id));
    gemKeys.push_back("User_Total_Gems_" + std::to_string(id));
  }
  const char* ints[] = {"mKey", "mBoxTims", "User_Level", "User_Stage", "mMergeLevel", "mLast_quit_time",
                        "mGet_ads_times", "mGet_box_times", "mGet_level_up_times", "mGet_score_times",
                        "mGet_tanks_times", "mDie_cubes", "mGet_combat_times", "mGet_combat_total_times",
                        "mGoldRushTims", "mSpinTimes", "Paypal_card_2", "Paypal_card_5", "Paypal_card_10",
                        "mCheckIn", "mGuideIndex", "mBubblesTimes", "mAcrossDayTime", "mRegisteredTime",
                        "mRegisteredVersion", "User_AutoMerge_Time", "User_Double_Time", "User_SpeedUp_Time"};
  const char* bools[] = {"User_Taptic", "User_Audio", "mGet_combat_show", "mIsChecked", "mIsSpined",
                         "mGuideTips", "mGuideBattle1", "mGuideBattle2", "mGuideHandAim"};
  int64_t keys = 0;
  for (auto _ : state) {
    // Reset on every pass, so the counter reports keys per pass and not a running total.
    keys = 0;
    // DoNotOptimize makes the compiler treat each result as used, so the reads cannot be dropped.
    benchmark::DoNotOptimize(SaveStore::GetIntArray("mTanks", {}));
    benchmark::DoNotOptimize(SaveStore::GetString("mScore", "1000"));
    benchmark::DoNotOptimize(SaveStore::GetString("Balance_Chips", "0"));
    benchmark::DoNotOptimize(SaveStore::GetFloat("Balance_Coins", 0.0f));
    keys += 4;
    for (const char* k : ints) benchmark::DoNotOptimize(SaveStore::GetInt(k, 0));
    for (const char* k : bools) benchmark::DoNotOptimize(SaveStore::GetBool(k, false));
    for (const auto& k : storeKeys) benchmark::DoNotOptimize(SaveStore::GetRecord(k, StoreEntry{}));
    for (const auto& k : gemKeys) benchmark::DoNotOptimize(SaveStore::GetInt(k, 0));
    benchmark::DoNotOptimize(SaveStore::GetList("Elite_List", std::vector<StoreEntry>{}));
    for (const char* k : {"isFirstBoss", "AddSpeed_Time", "isSound2DMute", "isSound2DMuteSoundEffect",
                          "isSound2DMuteBackground"}) {
      benchmark::DoNotOptimize(PlayerPrefs::GetInt(k, 0));
    }
    // With the 4 counted above: 28 ints, 9 bools, 60 store entries, 22 gem keys, the list and 5
    // preferences, 129 in all. Keep the literals in step with the reads.
    keys += std::size(ints) + std::size(bools) + storeKeys.size() + gemKeys.size() + 1 + 5;
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_ReadAllKeysAtStartUp)->Unit(benchmark::kMicrosecond);

// Opening the file at start-up, with its integrity check.
void BM_OpenDatabase(benchmark::State& state) {
  Fixture f;
  SavePlayerRecord(1);
  for (auto _ : state) {
    // A new World on the fixture's directory is built and destroyed within each pass, so the time
    // includes its teardown and the single read as well as the opening.
    World w(WorldOptions{.seed = 0, .randomSeed = true, .headless = true, .dataDir = f.dir.string()});
    benchmark::DoNotOptimize(SaveStore::GetInt("mKey", 0));
  }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
