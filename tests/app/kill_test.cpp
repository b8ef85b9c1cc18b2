// The real game killed at random instants: every start after a kill finds the state of one moment
// of play — balances, board, store counters, stage rewards and the profile together — no older than
// the save cadence.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <unordered_set>

#include "autoplay/Autoplay.h"
#include "board/StoreManager.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"

namespace fs = std::filesystem;
using engine::SaveStore;

namespace {

constexpr uint64_t kSeed = 21;
// Long enough for purchases, merges and the first stage rewards.
constexpr double kPlaySeconds = 200.0;
constexpr int kRounds = 8;

// Noon of today, so no change of day falls into a run and both runs see the same day.
void FixTheClockAtNoon() {
  TimeUtil::SetClockOffset(0);
  TimeUtil::SetClockOffset(TimeUtil::GetToday0() + 12 * 3600 - TimeUtil::GetTimeStamp());
}

// Everything a player keeps, but the wall-clock stamps. `store` is the store's entries by level.
std::string Snapshot(const GameData& d, const PlayerInfo& p, const std::vector<StoreModel>& store) {
  std::string s = fmt::format(
      "score {} chips {} coins {:.4f} cards {} {} {} keys {} boxes {} level {} stage {} merge {} switches {} {} "
      "combat {} {} {} {} videos {} {} {} {} {} rush {} spins {} tanks {}\n",
      d.GetSocre(), d.GetChips(), d.GetCoins(), d.mPaypalCard.paypal2, d.mPaypalCard.paypal5,
      d.mPaypalCard.paypal10, d.GetKey(), d.GetBoxTims(), d.GetLevel(), d.GetStage(), d.GetMergeLevel(),
      d.GetTapTic(), d.GetAudio(), d.GetCombatShow(), d.GetDieCubes(), d.GetCombatTimes(), d.GetCombatTotalTimes(),
      d.GetDailyAdsTimes(), d.GetAdsBoxTimes(), d.GetAdsScoreTimes(), d.GetAdsTanksTimes(), d.GetAdsLevelUpTimes(),
      d.GoldRushTimes(), d.SpinTimes(), fmt::join(d.GetTanks(), ","));
  s += fmt::format("profile {} {} {} {} {} {} {} {} {}\nstore", p.mCheckIn, p.mIsChecked, p.mIsSpined, p.mGuideTips,
                   p.mGuideIndex, p.mBubblesTimes, p.mGuideBattle1, p.mGuideBattle2, p.mGuideHandAim);
  for (const StoreModel& m : store) s += fmt::format(" {}:{}{}", m.level, m.number, m.ads ? "a" : "");
  s += "\nstages";
  for (int level = 1; level <= 3; ++level) {
    for (int stage = 1; stage <= 5; ++stage) {
      s += fmt::format(" {}", SaveStore::GetInt(fmt::format("level_times_{}_{}", level, stage), 0));
      if (SaveStore::GetBool(fmt::format("level_reward_{}_{}", level, stage), false)) s += "r";
    }
  }
  s += "\ncounters";
  for (const char* key : {"ClickQuikBuyTimes", "CompleteMerge", "CompleteDrag", "Elite_Die", "GetBrickReward"}) {
    s += fmt::format(" {}", SaveStore::GetInt(key, 0));
  }
  for (const char* key : {"isFirstBoss", "AddSpeed_Time"}) s += fmt::format(" {}", engine::PlayerPrefs::GetInt(key, 0));
  return s;
}

// What the game holds in memory right now.
std::string LiveSnapshot() {
  PlayerManager& pm = PlayerManager::Instance();
  return Snapshot(pm.mPlayerData, pm.mPlayerInfo, StoreManager::Instance().mTanksStore);
}

// What a new start in `dir` loads.
std::string SavedSnapshot(const fs::path& dir) {
  harness::TestWorld world;
  world->app().persistentDataPath = dir.string();
  std::vector<StoreModel> store;
  for (int level = 1; level <= StoreManager::kLevels; ++level) {
    store.push_back(SaveStore::GetRecord("Tanks_Store_Config_" + std::to_string(level), StoreModel::CreateTank(level)));
  }
  return Snapshot(GameData::LoadPlayer(), PlayerInfo::LoadPlayer(), store);
}

struct Game {
  harness::GameHarness harness{kSeed};
  explicit Game(const fs::path& dir) {
    FixTheClockAtNoon();
    harness->app().persistentDataPath = dir.string();
    Autoplay::Create(*harness, "");
    booted = harness.Boot();
  }
  bool booted = false;
};

// The child: plays until killed, says when the game is up, and waits after its last commit.
[[noreturn]] void PlayUntilKilled(const fs::path& dir, int readyFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Game game(dir);
  if (!game.booted) _exit(1);
  char c = 'r';
  (void)!write(readyFd, &c, 1);
  while ((*game.harness).time().unscaledTime < kPlaySeconds) game.harness.Step();
  SaveStore::CommitNow();
  for (;;) pause();
}


}  // namespace

TEST(KilledGame, EveryStartAfterAKillFindsOneMomentOfPlay) {
  // Kill first, while this process has no world and no SDL to carry into a fork.
  harness::TempDir root("bb-kill");
  std::mt19937 random(std::random_device{}());
  std::vector<fs::path> killed;
  std::vector<int> delays;
  for (int round = 0; round < kRounds; ++round) {
    fs::path dir = root.path / fmt::format("round{}", round);
    fs::create_directories(dir);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      PlayUntilKilled(dir, pipeFds[1]);
    }
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    bool up = poll(&ready, 1, 60000) == 1;
    // From just after start-up to well past the end of the play, whatever this machine's pace.
    const int delay = std::uniform_int_distribution<int>(0, 2500 + 1000 * round)(random);
    if (up) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(up) << "the game never started";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    killed.push_back(dir);
    delays.push_back(delay);
  }

  // The same play, uninterrupted: the state it held at each of its commits, and before the first
  // one, a new game.
  std::unordered_set<std::string> moments;
  {
    harness::TempDir empty;
    moments.insert(SavedSnapshot(empty.path));
  }
  double lastCommit = 0.0, longestGap = 0.0;
  {
    harness::TempDir reference;
    Game game(reference.path);
    ASSERT_TRUE(game.booted);
    int64_t commits = 0;
    ASSERT_EQ(engine::StoreSystem::Current()->commits(), 0) << "a commit during start-up goes unseen";
    while ((*game.harness).time().unscaledTime < kPlaySeconds) {
      game.harness.Step();
      engine::StoreDatabase* db = engine::StoreSystem::Current();
      if (!db || db->commits() == commits) continue;
      // Nothing is committed before the managers have loaded the save.
      ASSERT_TRUE(PlayerManager::HasInstance() && StoreManager::HasInstance());
      commits = db->commits();
      const double now = (*game.harness).time().unscaledTime;
      longestGap = std::max(longestGap, now - lastCommit);
      lastCommit = now;
      moments.insert(LiveSnapshot());
    }
    SaveStore::CommitNow();
    moments.insert(LiveSnapshot());
    EXPECT_GT(commits, kPlaySeconds / engine::StoreSystem::kCommitInterval);
  }
  EXPECT_LE(longestGap, engine::StoreSystem::kCommitInterval + 2.0 / 60.0) << "a commit came late";

  for (size_t i = 0; i < killed.size(); ++i) {
    const std::string saved = SavedSnapshot(killed[i]);
    EXPECT_TRUE(moments.count(saved)) << "killed after " << delays[i] << " ms, the save holds no moment of play:\n"
                                      << saved;
  }
}
