#include "autoplay/Autoplay.h"

#include <fmt/format.h>

#include <limits>

#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Runner.h"
#include "play/Managers.h"

using namespace engine;

Autoplay& Autoplay::Create(World& world, std::string progressCsv, std::string lifetimeReport) {
  GameObject& holder = world.CreateGameObject("Autoplay");
  world.DontDestroyOnLoad(holder);
  Autoplay& player = holder.AddComponent<Autoplay>();
  player.progressCsv = std::move(progressCsv);
  player.lifetimeReport = std::move(lifetimeReport);
  return player;
}

const std::vector<std::string>& Autoplay::ShotSubjects() {
  static const std::vector<std::string> subjects = {"battle", "merge", "shop", "checkin"};
  return subjects;
}

void Autoplay::SetShot(std::string subject, std::string path, double from) {
  picture_.Set(std::move(subject), std::move(path), from);
  // The picture waits for its moment, not for a time.
  if (Display* display = gameObject().world().GetSystem<Display>()) {
    display->RequestScreenshot(picture_.Path(), std::numeric_limits<double>::infinity());
  }
}

void Autoplay::Start() {
  if (!progressCsv.empty()) progress_.Open(progressCsv);
  if (!statsCsv.empty()) progress_.OpenStats(statsCsv);
  diary_.Open(lifetimeReport);
}

void Autoplay::OnDestroy() {
  progress_.Close();
  diary_.Close();
}

void Autoplay::OnApplicationQuit() {
  if (summarised_) return;
  summarised_ = true;
  progress_.Flush();
  diary_.Observe(gameObject().world());
  diary_.Close();
  fmt::print("{}\n", Summary());
}

std::string Autoplay::Summary() const {
  const GameData& d = Data();
  return fmt::format("Autoplay reached level {} stage {}, merge level {}; score {}, chips {}, cash {:.2f}", d.GetLevel(),
                     d.GetStage(), d.GetMergeLevel(), d.GetSocre().ToString(), d.GetChips().ToString(), d.GetCoins());
}

void Autoplay::Update() {
  diary_.WatchBoard();
  const double now = gameObject().world().time().unscaledTime;
  if (now >= nextProgress_) {
    progress_.Write();
    progress_.WriteStats(gameObject().world());
    nextProgress_ = now + 60.0;
  }
  if (picture_.Pose() || now < nextThink_) return;
  nextThink_ = now + thinkEvery;
  diary_.Observe(gameObject().world());
  Think();
}

void Autoplay::Think() {
  TankController* board = TankController::Instance();
  if (!board || finger_.Busy()) return;
  // An open panel comes first: a gold rush under way is tapped through quickly, a sale waits for its
  // panel with the tank still held. Then the tutorial, which lets no other touch through while a
  // step shows.
  if (battle_.TapGoldRush()) {
    nextThink_ = gameObject().world().time().unscaledTime + kGoldRushTapEvery;
    return;
  }
  if (offers_.TakeOffer() || offers_.UseTreasure() || shop_.Use() || panels_.UseSettings() || offers_.UseRedeem() ||
      panels_.Close() || panels_.FollowGuide() || board->mIsDrag) {
    return;
  }
  // Then the first thing worth doing, in a player's order of priority: a buff running out is topped
  // up (it is checked only every 20 s); buying while there is room and money comes before merging,
  // which frees the room again.
  if (battle_.StartGoldRush() || offers_.OpenTreasure() || offers_.OpenDaily() || panels_.Browse() ||
      offers_.OpenRedeem() || tanks_.FillBattleSlot(*board) || offers_.KeepBuffsUp() || shop_.Open(*board) ||
      tanks_.QuickBuy(*board) || tanks_.MergePair(*board) || tanks_.StrengthenBattle(*board) ||
      tanks_.OpenBox(*board) || tanks_.SellLowTank(*board)) {
    return;
  }
  battle_.Aim();
}
