#pragma once
// The scripted player's diary: one row per calendar day of what the game offered it and what it took
// (check-in, spins, gift boxes, buffs, offline rewards, gems, cash, elites, gold rushes, videos), where
// it stood at the day's last look (level, balances) and how many warnings and errors were logged. Each
// session adds its days to the report file, so a month of sessions builds one table.
#include <array>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace autoplay {

class Diary {
 public:
  // The columns after "day" and "date": counts add up over a day's sessions, the rest are the
  // state at the day's last look.
  enum Column : int {
    Play, Level, Stage, MergeLevel, Points, Chips, Cash, Keys, Gems,
    CheckinOffered, CheckinClaimed, SpinsOffered, Spins, FreeBoxes, VideoBoxesOffered, VideoBoxes, SpinBoxes,
    BuffsOffered, BuffsTaken, OfflineOffered, OfflineTaken, GemsExchanged, CashRedeemed, Elites, GoldRushes,
    VideosWatched, Warnings, Errors, kColumns
  };
  static const std::array<const char*, kColumns>& Names();
  static bool IsState(Column c) { return c >= Level && c <= Gems; }
  using Row = std::array<std::string, kColumns>;

  Diary() = default;
  Diary(const Diary&) = delete;
  Diary& operator=(const Diary&) = delete;
  ~Diary();

  // The report this session adds its days to; empty: no report.
  void Open(std::string path);
  bool IsOpen() const { return !path_.empty(); }
  // A look at the game now: what is on offer, what the counters say was taken since the last look.
  void Observe(engine::World& world);
  // The gift boxes on the board, each frame: what dropped and what was opened.
  void WatchBoard();
  // The session's days merged into the report (a day already there adds up), written in one piece.
  void Close();

  // Reading and merging the report's rows, by date.
  static std::map<std::string, Row> Read(const std::string& path);
  static void Merge(std::map<std::string, Row>& into, const std::map<std::string, Row>& days);
  static bool Write(const std::string& path, const std::map<std::string, Row>& days);

 private:
  Row& Today();
  void Count(Column c, double amount = 1.0);
  void Set(Column c, std::string value) { Today()[c] = std::move(value); }
  // An offer counts once each time it shows.
  void Shown(Column c, bool shown, bool& was);

  std::string path_;
  std::map<std::string, Row> days_;
  int logListener_ = -1;
  std::atomic<int> warnings_{0}, errors_{0};
  bool looked_ = false;
  double lastLook_ = 0.0;
  // What the last look saw.
  bool checkinDot_ = false, checked_ = false, spinPanel_ = false, offlinePanel_ = false;
  std::array<bool, 3> buffPanels_{};
  std::array<int, 3> buffSeconds_{};
  std::vector<int> boxes_;  // the gift box in each cell, by type + 1 (0: none)
  int spins_ = 0, gemsExchanged_ = 0, elites_ = 0, goldRushes_ = 0, videos_ = 0;
  double cash_ = 0.0;
};

}  // namespace autoplay
