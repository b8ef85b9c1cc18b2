// The save record and the profile: a fresh install, milestones, merges, saving and the change of day.
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>

#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/TestWorld.h"
#include "sdk/NativeChannel.h"

namespace {

// Records analytics events instead of writing them to a file.
class RecordingSdk : public NativeSdk {
 public:
  // Keeps a reference, not a copy, so the fixture's vector must outlive the installed SDK;
  // TearDown uninstalls it before the fixture is destroyed.
  explicit RecordingSdk(std::vector<std::string>& events) : events_(events) {}
  void CallVoid(int action, const std::string& param) override {
    if (action == 108) events_.push_back(param);
  }
  std::string CallRetString(int, const std::string&) override { return "N"; }

 private:
  std::vector<std::string>& events_;
};

// The world is built with the fixture, before SetUp runs, and destroyed after TearDown.
// PlayerManager, the clock offset, the native channel and the event bus are reached through static
// calls, so a test's changes would leak into the next one unless they are reset.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With UTC, every local day starts at a multiple of 86400 and lasts exactly that long, which
    // the midnight sums below rely on. tzset makes the C library read the new zone.
    setenv("TZ", "UTC", 1);
    tzset();
    TimeUtil::SetClockOffset(0);
    NativeChannel::Install(std::make_unique<RecordingSdk>(events));
  }
  void TearDown() override {
    TimeUtil::SetClockOffset(0);
    NativeChannel::Install(nullptr);
    // Handlers added by a test capture its local variables by reference, and those are gone by
    // now, so none may stay on the bus.
    LM::EventCenter::ClearData();
  }
  GameData& Data() { return PlayerManager::Instance().mPlayerData; }
  PlayerInfo& Info() { return PlayerManager::Instance().mPlayerInfo; }
  // Moves the device clock to `seconds` after the next local midnight.
  void MoveClockPastMidnight(int days, int seconds = 5) {
    // The distance from the present, already shifted time to the target. At 10:00:00 with days 1
    // and seconds 5 it is 86400 + 5 - 36000 = 50405.
    int until = TimeUtil::GetToday0() + 86400 * days + seconds - TimeUtil::GetTimeStamp();
    // Added to the current offset because the timestamp already includes it; setting `until` alone
    // would lose an earlier shift.
    TimeUtil::SetClockOffset(TimeUtil::ClockOffset() + until);
  }

  std::vector<std::string> events;
  harness::TestWorld world;
};

}  // namespace

TEST_F(PlayerDataTest, FreshInstallStartsWithTheNewPlayerRecord) {
  PlayerManager::Instance().Setup();
  const GameData& d = Data();
  EXPECT_EQ(d.GetSocre(), 1000);
  EXPECT_EQ(d.GetChips(), 0);
  EXPECT_FLOAT_EQ(d.GetCoins(), 0.0f);
  // Fifteen slots holding tank levels, with 0 for an empty one: two level 2 tanks, in slots 0 and
  // 4.
  EXPECT_EQ(d.GetTanks(), (std::vector<int>{2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.GetLevel(), 1);
  EXPECT_EQ(d.GetStage(), 1);
  EXPECT_EQ(d.GetMergeLevel(), 1);
  EXPECT_TRUE(d.GetAudio());
  EXPECT_TRUE(d.GetTapTic());
  EXPECT_EQ(Info().GetCheckIn(), 1);
  EXPECT_EQ(Info().GetGuideIndex(), 1) << "a new player starts the guided steps";
  EXPECT_EQ(Info().GetAcrossDayTime(), TimeUtil::GetToday0() + 86400);
}

TEST_F(PlayerDataTest, SavedRecordReadsBackWhole) {
  PlayerManager::Instance().Setup();
  GameData& d = Data();
  // Thirty digits are far beyond 64 bits, so the round trip fails if saving narrows the score
  // anywhere.
  d.AddScore(BigInteger::Parse("123456789012345678901234567890"), false, false, false);
  d.AddChips(777, false, false, false);
  d.AddCoins(12.5f, false, false, false);
  d.AddTanks(7, 3, false);
  d.SetMergeLevel(9, false);
  d.SetAudio(false);
  d.SavePlayer();
  // A second record built from the store, so the checks below see what was saved and not what `d`
  // still has in memory.
  GameData back = GameData::LoadPlayer();
  // Compared with `d` and not with the literal, because AddScore adds to the 1000 a new player
  // starts with.
  EXPECT_EQ(back.GetSocre(), d.GetSocre());
  EXPECT_EQ(back.GetChips(), 777);
  EXPECT_FLOAT_EQ(back.GetCoins(), 12.5f);
  EXPECT_EQ(back.GetTanks()[3], 7);
  EXPECT_EQ(back.GetMergeLevel(), 9);
  EXPECT_FALSE(back.GetAudio());
}

TEST_F(PlayerDataTest, DamagedValuesAreMendedNotTrusted) {
  const int64_t now = TimeUtil::GetTimeStamp();
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<std::string(const GameData&)> read;
    // Text, so that one table can hold big integers, floats, ints and lists.
    std::string mended;
  };
  using engine::SaveStore;
  auto text = [](auto v) { return fmt::format("{}", v); };
  // Out-of-range and unreadable values are mended differently: a negative score becomes 0, but
  // "lots" falls back to the new player's 1000. A bad merge level is rebuilt from the highest tank
  // held: 12 from {7, 12, 0, 0, 3}, and 2 when no grid is saved, since the starting tanks are
  // level 2. In the grid {3, 99, -1} only the bad slots are emptied, and the list is filled up to
  // fifteen.
  const std::vector<Case> cases{
      {"mScore", [] { SaveStore::SetString("mScore", "-4976"); }, [&](const GameData& d) { return text(d.GetSocre()); }, "0"},
      {"mScore", [] { SaveStore::SetString("mScore", "lots"); }, [&](const GameData& d) { return text(d.GetSocre()); }, "1000"},
      {"Balance_Chips", [] { SaveStore::SetString("Balance_Chips", "-1"); }, [&](const GameData& d) { return text(d.GetChips()); }, "0"},
      {"Balance_Coins", [] { SaveStore::SetFloat("Balance_Coins", -50.0f); }, [&](const GameData& d) { return text(d.GetCoins()); }, "0"},
      {"Balance_Coins", [] { SaveStore::SetFloat("Balance_Coins", INFINITY); }, [&](const GameData& d) { return text(d.GetCoins()); }, "0"},
      {"Balance_Coins", [] { SaveStore::SetFloat("Balance_Coins", NAN); }, [&](const GameData& d) { return text(d.GetCoins()); }, "0"},
      {"mKey", [] { SaveStore::SetInt("mKey", -100); }, [&](const GameData& d) { return text(d.GetKey()); }, "0"},
      {"Paypal_card_5", [] { SaveStore::SetInt("Paypal_card_5", -3); }, [&](const GameData& d) { return text(d.GetPaypalCardByIndex(2)); }, "0"},
      {"User_Level", [] { SaveStore::SetInt("User_Level", -1); }, [&](const GameData& d) { return text(d.GetLevel()); }, "1"},
      {"User_Level", [] { SaveStore::SetInt("User_Level", 0); }, [&](const GameData& d) { return text(d.GetLevel()); }, "1"},
      {"User_Level", [] { SaveStore::SetInt("User_Level", 99999); }, [&](const GameData& d) { return text(d.GetLevel()); }, "1"},
      {"User_Level", [] { SaveStore::SetLong("User_Level", int64_t{1} << 40); }, [&](const GameData& d) { return text(d.GetLevel()); }, "1"},
      {"User_Stage", [] { SaveStore::SetInt("User_Stage", 6); }, [&](const GameData& d) { return text(d.GetStage()); }, "1"},
      {"mMergeLevel", [] { SaveStore::SetInt("mMergeLevel", 1000); SaveStore::SetIntArray("mTanks", {7, 12, 0, 0, 3}); },
       [&](const GameData& d) { return text(d.GetMergeLevel()); }, "12"},
      {"mMergeLevel", [] { SaveStore::SetInt("mMergeLevel", 0); }, [&](const GameData& d) { return text(d.GetMergeLevel()); }, "2"},
      {"mTanks", [] { SaveStore::SetIntArray("mTanks", {3, 99, -1}); },
       [&](const GameData& d) { return fmt::format("{}", fmt::join(d.GetTanks(), " ")); }, "3 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"mLast_quit_time", [] { SaveStore::SetLong("mLast_quit_time", -2147483648LL); },
       [&](const GameData& d) { return text(d.GetLastQuitTime()); }, "0"},
      {"mLast_quit_time", [&] { SaveStore::SetLong("mLast_quit_time", now + 365 * 86400); },
       [&](const GameData& d) { return text(d.GetLastQuitTime() - now < 5 ? "now" : "later"); }, "now"},
  };
  for (const Case& c : cases) {
    // The inner parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile.
    SCOPED_TRACE(c.key + (" → " + c.mended));
    // Each case starts from an empty store, so damage left by the previous one can neither log nor
    // change the result, as a leftover mTanks would for mMergeLevel.
    SaveStore::DeleteAll();
    c.write();
    engine::LogCapture log;
    GameData d = GameData::LoadPlayer();
    EXPECT_EQ(c.read(d), c.mended);
    // The quotes match the whole key and not part of a longer one. Exactly one line is wanted, so
    // both silent mending and repeated warnings fail.
    EXPECT_EQ(log.Count(fmt::format("\"{}\"", c.key)), 1) << "one line naming the key";
  }
  // A stamp past 2038 is kept whole.
  SaveStore::DeleteAll();
  SaveStore::SetLong("mLast_quit_time", (int64_t{1} << 31) + 5);
  // Puts the clock at 2^31 + 100, which makes the stamp 95 seconds old. Without this it would lie
  // in the future and be pulled back to the present, as in the last case above.
  TimeUtil::SetClockOffset((int64_t{1} << 31) + 100 - now);
  EXPECT_EQ(GameData::LoadPlayer().GetLastQuitTime(), (int64_t{1} << 31) + 5);
}

TEST_F(PlayerDataTest, CoinAndChipMilestones) {
  struct Case {
    float start, add;
    const char* event;  // nullptr: none
  };
  // An event is sent when a rising balance crosses a mark: 9.8 + 0.5 passes 10 and 29.99 + 0.02
  // passes 30. Starting at 10.2 the mark is already behind, and falling from 15 to 10 does not
  // count.
  for (const Case& c : {Case{9.8f, 0.5f, "Coin_get_1"}, Case{10.2f, 0.5f, nullptr}, Case{29.99f, 0.02f, "Coin_get_3"},
                        Case{15.0f, -5.0f, nullptr}}) {
    GameData d;
    // Set directly, so that reaching the starting balance sends no milestone of its own.
    d.mBalance.coins = c.start;
    events.clear();
    d.AddCoins(c.add, false, false, false);
    EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.start;
  }
  GameData d;
  d.mBalance.chips = 49999;
  events.clear();
  // 49999 + 1 lands exactly on 50000, so reaching the mark is enough.
  d.AddChips(1, false, false, false);
  EXPECT_EQ(events, (std::vector<std::string>{"Token_get_1"}));
}

TEST_F(PlayerDataTest, CurrencyChangesAnnounceThemselves) {
  std::vector<std::string> calls;
  auto& bus = LM::EventCenter::Get();
  bus.Add(GEventConst::gUpdateScore, LM::ActionDo::EventCallback<bool, bool>([&](bool scale, bool smooth) {
            // The two flags become suffixes, so a single comparison of `calls` checks the order of
            // the events and their arguments.
            calls.push_back(std::string("score") + (scale ? "S" : "") + (smooth ? "M" : ""));
          }));
  bus.Add(GEventConst::gChangeCombatBtnState, LM::ActionDo::EventCallback<>([&] { calls.push_back("combat"); }));
  bus.Add(GEventConst::gUpdateCoins, LM::ActionDo::EventCallback<bool, bool>([&](bool, bool) { calls.push_back("coins"); }));
  GameData d;
  d.AddScore(-50, true, true, false);
  d.SetScore(10, false);
  d.AddCoins(1.0f, true, false, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"scoreSM", "score", "combat", "coins"}));
  EXPECT_EQ(d.GetSocre(), 10);
}

TEST_F(PlayerDataTest, MergeRefusalsAndBuyLevel) {
  engine::LogCapture log;
  GameData d;
  // Filled by hand because this record is neither loaded nor set up by the manager.
  d.mTanks = std::vector<int>(15, 0);
  d.mTanks[0] = 60;
  d.mTanks[1] = 60;
  d.mTanks[2] = 5;
  d.mTanks[3] = 5;
  // Level 60 is the top, so an equal pair is still refused and both tanks stay where they are.
  EXPECT_FALSE(d.MergeTanks(0, 1, false));
  EXPECT_TRUE(log.Contains(">>>>>合成失败，坦克已是最高等级"));
  EXPECT_EQ(d.GetTanks()[0], 60);
  EXPECT_EQ(d.GetTanks()[1], 60);
  EXPECT_FALSE(d.MergeTanks(1, 2, false));
  EXPECT_TRUE(log.Contains(">>>>>合成失败，合成的坦克等级不相等"));
  // The first slot is emptied and the second takes the next level: 5 and 5 become 0 and 6.
  EXPECT_TRUE(d.MergeTanks(2, 3, false));
  EXPECT_EQ(d.GetTanks()[2], 0);
  EXPECT_EQ(d.GetTanks()[3], 6);
  d.AddTanks(9, 15, false);  // outside the grid: ignored
  EXPECT_EQ(d.GetTanks().size(), 15u);
  // The pairs fit the merge level minus 4, but no lower than 1: 10 gives 6, 5 gives 1, and 1 stays
  // at 1.
  for (auto [merge, buy] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{10, 6}}) {
    d.mMergeLevel = merge;
    EXPECT_EQ(d.GetMaxBuyLevel(), buy) << merge;
  }
  d.SetGoldRushTimes(4);
  d.SetGoldRushTimes(0);
  EXPECT_EQ(d.GoldRushTimes(), 0);
}

TEST_F(PlayerDataTest, DayRollsOverOnceForSeveralMissedDaysAndNeverBackwards) {
  PlayerManager& pm = PlayerManager::Instance();
  pm.Setup();
  engine::LogCapture log;
  // Every field that the day change resets first gets a value different from its reset one, so a
  // skipped reset shows.
  pm.mPlayerData.SetDailyAdsTimes(7, false);
  pm.mPlayerData.SetAdsBoxTimes(3, false);
  pm.mPlayerInfo.SetIsSpined(true);
  pm.mPlayerInfo.SetCheckIn(14);
  // The day must be claimed for the calendar to move on; the second change below finds it
  // unclaimed and leaves it at 8.
  pm.mPlayerInfo.SetIsChecked(true);

  TimeUtil::SetClockOffset(-3 * 86400);  // backwards: nothing happens
  world.RunFor(2.0);
  EXPECT_EQ(log.Count(">>>>>跨天了"), 0);

  // Needed before the move, which adds to the offset. From three days back, three midnights ahead
  // is only today's midnight, and no change would be due.
  TimeUtil::SetClockOffset(0);
  MoveClockPastMidnight(3);
  world.RunFor(3.0);
  EXPECT_EQ(log.Count(">>>>>跨天了"), 1);
  EXPECT_EQ(pm.mPlayerData.GetDailyAdsTimes(), 0);
  EXPECT_EQ(pm.mPlayerData.GetAdsBoxTimes(), 0);  // the video box comes back each day
  EXPECT_FALSE(pm.mPlayerInfo.GetIsSpined());
  EXPECT_EQ(pm.mPlayerInfo.GetCheckIn(), 8);  // 14 → 8
  EXPECT_FALSE(pm.mPlayerInfo.GetIsChecked());
  // The next change is counted from the new today. Adding one day to the old stamp would leave it
  // in the past and set off further changes.
  EXPECT_EQ(pm.mPlayerInfo.GetAcrossDayTime(), TimeUtil::GetToday0() + 86400);

  // An unclaimed day stays on the calendar; the next change comes at the following midnight.
  MoveClockPastMidnight(1);
  world.RunFor(2.0);
  EXPECT_EQ(log.Count(">>>>>跨天了"), 2);
  EXPECT_EQ(pm.mPlayerInfo.GetCheckIn(), 8);
  EXPECT_EQ(engine::SaveStore::GetInt("mCheckIn", 0), 8);  // profile setters save at once
}

TEST_F(PlayerDataTest, AdTankVideosRunOutForTheDay) {
  PlayerManager::Instance().Setup();
  const GameConfig& cfg = GameConfig::Values();
  EXPECT_TRUE(cfg.IsAdsTanks());
  // The config object is const and stays untouched; its answer changes because it depends on the
  // player's count for the day.
  Data().AddGetAdsTanksTimes(20, false);
  EXPECT_FALSE(cfg.IsAdsTanks());
  MoveClockPastMidnight(1);
  // Called directly, so the day change is handled without running any frames.
  PlayerManager::Instance().CheckTimer();
  EXPECT_TRUE(cfg.IsAdsTanks());
}

TEST(TimeUtilTest, Formats) {
  // 3725 is 1 × 3600 + 2 × 60 + 5. The parts are joined with spaced colons, while the fixed text
  // for negative input has none.
  EXPECT_EQ(TimeUtil::GetDateStrByTimeDt(3725), "01 : 02 : 05");
  EXPECT_EQ(TimeUtil::GetDateStrByTimeDt(-1), "00:00:00");
  EXPECT_EQ(TimeUtil::FormatSecond(65), " 01:05");
  EXPECT_EQ(TimeUtil::FormatZero(9), "09");
  EXPECT_EQ(TimeUtil::FormatZero(10), "10");
  // This test has no fixture, so it sets the zone itself before the calls that depend on local
  // time.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(TimeUtil::GetDateStr(0), "1970-01-01");
  // 13:00:05 prints as 01:00:05: the hours run on a twelve-hour clock, with no mark for the
  // afternoon.
  EXPECT_EQ(TimeUtil::GetDateStrLong(13 * 3600 + 5), "1970-01-01 01:00:05");
  EXPECT_EQ(TimeUtil::GetToday0() % 86400, 0);
}
