/*
 * Compares the game's panels and counters with what the look before saw and books each difference
 * as text in the current date's row, so the game itself reports nothing to it. Observe does this
 * at every decision of the player, WatchBoard on every frame for boxes too short-lived for that,
 * and a log listener feeds two atomic counters that Observe empties. Rows stay in memory until
 * Close folds them into the CSV file through Read, Merge and Write. Close also empties the path,
 * and an empty path turns Observe, WatchBoard and a second Close into no-ops.
 */
#include "autoplay/Diary.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/BoxController.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "panels/GemsConfig.h"
#include "panels/MenuPanel.h"
#include "play/BuffController.h"
#include "play/Managers.h"
#include "ui/UIPanelManager.h"

namespace autoplay {

namespace {

constexpr const char* kBuffPanels[] = {"DoubleScorePanel", "SpeedUpPanel", "AutoMergePanel"};
// Pointers to members in the same order as kBuffPanels: one index picks a buff's panel, its
// seconds left and its slots in buffPanels_ and buffSeconds_, so a new buff needs an entry in each
// and a higher loop limit.
constexpr int BuffController::*kBuffSeconds[] = {&BuffController::dSTime, &BuffController::spUpTime,
                                                 &BuffController::aMTime};
// A buff's time that jumps by more than this between two looks was bought.
constexpr int kBuffBought = 5;

bool PanelShown(const char* name) {
  UIPanelManager* panels = UIPanelManager::Instance();
  UIPanelBase* panel = panels ? panels->GetPanel(name) : nullptr;
  return panel && panel->gameObject().activeInHierarchy();
}

// An empty or unreadable cell counts as 0, so a damaged report cell costs its own value but does
// not stop the merge.
double Number(const std::string& text) {
  if (text.empty()) return 0.0;
  try {
    return std::stod(text);
  } catch (const std::exception&) {
    return 0.0;
  }
}

// Whole numbers as such, the rest to the cent.
std::string Format(double v) {
  // 3.0 becomes "3" and 2.5 becomes "2.50"; the 1e15 limit keeps the cast within the range of long
  // long.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{:.2f}", v);
}

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline yields nothing after a final comma, so "a,b," would give two cells; the third, empty
  // one is added here. Quotes are not understood, so no cell may hold a comma.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

}  // namespace

const std::array<const char*, Diary::kColumns>& Diary::Names() {
  // Indexed by Column, so the order must follow the enum. The names are also the file's header, by
  // which Read finds its columns: after a rename, the values stored under the old name are no
  // longer read and vanish at the next Close.
  static const std::array<const char*, kColumns> names = {
      "play_minutes", "level", "stage", "merge_level", "points", "chips", "cash", "keys", "gems",
      "checkin_offered", "checkin_claimed", "spins_offered", "spins", "free_boxes", "video_boxes_offered",
      "video_boxes", "spin_boxes", "buffs_offered", "buffs_taken", "offline_offered", "offline_taken",
      "gems_exchanged", "cash_redeemed", "elites", "gold_rushes", "videos_watched", "warnings", "errors"};
  return names;
}

Diary::~Diary() { Close(); }

void Diary::Open(std::string path) {
  path_ = std::move(path);
  if (path_.empty()) return;
  // Lines may come from any thread: counted here, added to the day at the next look.
  logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
    // The listener holds this object's address, so it has to be removed before the diary goes; the
    // destructor does so through Close.
    if (level == engine::LogLevel::Warning) ++warnings_;
    if (level == engine::LogLevel::Error) ++errors_;
  });
}

// Asks for the date at every call, so a session running past midnight moves on to a new row by
// itself. "20250314" becomes "2025-03-14", which also makes the map's text order the calendar
// order.
Diary::Row& Diary::Today() {
  const std::string d = TimeUtil::GetToday();
  const std::string date = d.size() == 8 ? fmt::format("{}-{}-{}", d.substr(0, 4), d.substr(4, 2), d.substr(6, 2)) : d;
  auto [it, made] = days_.try_emplace(date);
  if (made) {
    for (int c = 0; c < kColumns; ++c) {
      // Counts start at "0" but states stay empty, which tells Merge that no look has filled them
      // yet.
      if (!IsState(static_cast<Column>(c))) it->second[static_cast<size_t>(c)] = "0";
    }
  }
  return it->second;
}

void Diary::Count(Column c, double amount) {
  std::string& cell = Today()[static_cast<size_t>(c)];
  cell = Format(Number(cell) + amount);
}

// Counts the change from hidden to shown: a panel open over ten looks is one offer, and it counts
// again only after a look that found it closed.
void Diary::Shown(Column c, bool shown, bool& was) {
  if (shown && !was) Count(c);
  was = shown;
}

void Diary::Observe(engine::World& world) {
  if (path_.empty() || !PlayerManager::HasInstance()) return;
  TankController* board = TankController::Instance();
  BuffController* buffs = BuffController::Instance();
  if (!board || !buffs) return;  // still loading
  const GameData& d = Data();
  const PlayerInfo& info = PlayerManager::Instance().mPlayerInfo;
  // Play is the run's clock, which goes on under a video as the player's time does.
  const double now = world.time().runTime;
  // Sums the exchanges of all gem kinds, so a rise in the total is found whichever gem it came
  // from.
  int exchanged = 0;
  for (int id = GemsConfig::kFirstId; id <= GemsConfig::kLastId; ++id) exchanged += GemsConfig::GetTimesByID(id);
  const int elites = engine::SaveStore::GetInt("Elite_Die", 0);
  // Reading and zeroing in one atomic step neither loses nor doubles a line logged meanwhile.
  // Lines logged while the game is still loading wait in the counter for the first full look.
  Count(Warnings, warnings_.exchange(0));
  Count(Errors, errors_.exchange(0));
  // Offers count from the first look on (the offline reward may be up before the player's first move);
  // the counters only from the second, the first giving where they stood.
  MenuPanel* hud = GetPanel<MenuPanel>();
  Shown(CheckinOffered, hud && hud->checkinRedPoint && hud->checkinRedPoint->activeInHierarchy(), checkinDot_);
  Shown(SpinsOffered, PanelShown("SpinPanel"), spinPanel_);
  for (size_t i = 0; i < 3; ++i) Shown(BuffsOffered, PanelShown(kBuffPanels[i]), buffPanels_[i]);
  const bool offline = PanelShown("OfflineRewardPanel");
  // The reward counts as taken when its panel has gone since the last look, so this must come
  // before Shown overwrites offlinePanel_.
  if (offlinePanel_ && !offline) Count(OfflineTaken);
  Shown(OfflineOffered, offline, offlinePanel_);
  if (looked_) {
    Count(Play, (now - lastLook_) / 60.0);
    if (info.GetIsChecked() && !checked_) Count(CheckinClaimed);
    if (d.SpinTimes() > spins_) Count(Spins, d.SpinTimes() - spins_);
    for (size_t i = 0; i < 3; ++i) {
      // With 100 s at the last look, 105 s now is not a purchase, 106 s is.
      if (buffs->*kBuffSeconds[i] > buffSeconds_[i] + kBuffBought) Count(BuffsTaken);
    }
    if (exchanged > gemsExchanged_) Count(GemsExchanged, exchanged - gemsExchanged_);
    // The half-cent margin keeps floating-point noise from passing as a withdrawal; a fall from
    // 12.50 to 2.50 adds 10.
    if (d.GetCoins() < cash_ - 0.005) Count(CashRedeemed, std::round((cash_ - d.GetCoins()) * 100.0) / 100.0);
    if (elites > elites_) Count(Elites, elites - elites_);
    // The day's counts start again at midnight: only a rise is a new one.
    if (d.GoldRushTimes() > goldRushes_) Count(GoldRushes, d.GoldRushTimes() - goldRushes_);
    if (d.GetDailyAdsTimes() > videos_) Count(VideosWatched, d.GetDailyAdsTimes() - videos_);
  }
  // From here the present values become the base for the next look, so every comparison has to
  // stand above this point. A counter added to the comparisons needs its line here too, or the
  // same rise is counted at each look.
  looked_ = true;
  lastLook_ = now;
  checked_ = info.GetIsChecked();
  spins_ = d.SpinTimes();
  for (size_t i = 0; i < 3; ++i) buffSeconds_[i] = buffs->*kBuffSeconds[i];
  gemsExchanged_ = exchanged;
  cash_ = d.GetCoins();
  elites_ = elites;
  goldRushes_ = d.GoldRushTimes();
  videos_ = d.GetDailyAdsTimes();
  int gems = 0;
  for (int id = GemsConfig::kFirstId; id <= GemsConfig::kLastId; ++id) gems += GameData::GetGemsCountByID(id);
  // States are overwritten rather than added, so the day keeps those of its last look.
  Set(Level, std::to_string(d.GetLevel()));
  Set(Stage, std::to_string(d.GetStage()));
  Set(MergeLevel, std::to_string(d.GetMergeLevel()));
  Set(Points, d.GetSocre().ToString());
  Set(Chips, d.GetChips().ToString());
  Set(Cash, fmt::format("{:.2f}", d.GetCoins()));
  Set(Keys, std::to_string(d.GetKey()));
  Set(Gems, std::to_string(gems));
}

void Diary::WatchBoard() {
  TankController* board = TankController::Instance();
  if (path_.empty() || !board) return;
  // Every frame: a box from a video's burst may drop and open between two looks.
  if (boxes_.size() != board->mBoxs.size()) boxes_.assign(board->mBoxs.size(), 0);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    engine::GameObject* box = board->mBoxs[i].get();
    const BoxController* b = box && box->activeSelf() ? box->GetComponent<BoxController>() : nullptr;
    // Adding 1 keeps 0 free for an empty cell, whatever number the first box type has.
    const int now = b ? static_cast<int>(b->type) + 1 : 0;
    if (now == boxes_[i]) continue;
    // A box counts as opened once its cell no longer shows that type, whether the cell is now
    // empty or holds another type; in the second case the new box is handled in the same pass.
    if (boxes_[i] == static_cast<int>(BoxType::Free) + 1) Count(FreeBoxes);
    if (boxes_[i] == static_cast<int>(BoxType::Ads) + 1) Count(VideoBoxes);
    if (boxes_[i] == static_cast<int>(BoxType::Spin) + 1) Count(SpinBoxes);
    if (now == static_cast<int>(BoxType::Ads) + 1) Count(VideoBoxesOffered);
    boxes_[i] = now;
  }
}

// Runs at quit, on destroy and from the destructor, and only the first call with a path writes.
// The listener goes first, so the counters stand still when they are added for the last time and
// the error below is not counted.
void Diary::Close() {
  if (logListener_ >= 0) engine::Log::RemoveListener(std::exchange(logListener_, -1));
  if (path_.empty()) return;
  Count(Warnings, warnings_.exchange(0));
  Count(Errors, errors_.exchange(0));
  std::map<std::string, Row> all = Read(path_);
  Merge(all, days_);
  if (!Write(path_, all)) engine::Log::Error("Autoplay: cannot write the lifetime report {}", path_);
  days_.clear();
  path_.clear();
}

// A file that is absent or empty gives no days, as in the first session. Columns are matched by
// header name, so a report with other columns or another order still loads; unknown ones are
// dropped.
std::map<std::string, Diary::Row> Diary::Read(const std::string& path) {
  std::map<std::string, Row> days;
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return days;
  const std::vector<std::string> header = SplitCsv(line);
  std::vector<int> column(header.size(), -1);  // the file's column → ours
  for (size_t i = 0; i < header.size(); ++i) {
    for (int c = 0; c < kColumns; ++c) {
      if (header[i] == Names()[static_cast<size_t>(c)]) column[i] = c;
    }
  }
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = SplitCsv(line);
    // The upper limit also keeps column[i] in range below. A shorter row is accepted and its
    // remaining cells stay empty.
    if (cells.size() < 2 || cells.size() > header.size()) {
      engine::Log::Warn("Autoplay: a line of {} that is not a report row is left out", path);
      continue;
    }
    // cells[0], the day number, is ignored, since Write numbers the rows afresh.
    Row& row = days[cells[1]];
    for (size_t i = 2; i < cells.size(); ++i) {
      if (column[i] >= 0) row[static_cast<size_t>(column[i])] = cells[i];
    }
  }
  return days;
}

// For a date in both, counts add up (3 spins in the file and 2 now give 5) while the later
// session's states replace the earlier ones.
void Diary::Merge(std::map<std::string, Row>& into, const std::map<std::string, Row>& days) {
  for (const auto& [date, row] : days) {
    auto [it, made] = into.try_emplace(date, row);
    if (made) continue;
    for (int c = 0; c < kColumns; ++c) {
      const auto i = static_cast<size_t>(c);
      if (IsState(static_cast<Column>(c))) {
        // A session that never got a full look on that day has empty states, and the stored ones
        // are kept.
        if (!row[i].empty()) it->second[i] = row[i];
      } else {
        it->second[i] = Format(Number(it->second[i]) + Number(row[i]));
      }
    }
  }
}

// Everything goes into a ".part" file first and takes the report's name only when complete, so a
// failed write leaves the old report as it was.
bool Diary::Write(const std::string& path, const std::map<std::string, Row>& days) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  // The error is not checked here: if the folder cannot be made, opening the file below fails and
  // returns false.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    if (!out) return false;
    out << "day,date";
    for (const char* name : Names()) out << ',' << name;
    out << '\n';
    int day = 0;
    for (const auto& [date, row] : days) {
      // Numbers the rows, not the calendar: with no session on the 2nd, the 1st and the 3rd are
      // days 1 and 2.
      out << ++day << ',' << date;
      for (const std::string& cell : row) out << ',' << cell;
      out << '\n';
    }
    // Buffered output may fail only now, on a full disk for instance. The block then closes the
    // stream before the rename.
    if (!out.flush()) return false;
  }
  fs::rename(part, file, ec);
  return !ec;
}

}  // namespace autoplay
