#include "autoplay/Picture.h"

#include <numeric>
#include <utility>
#include <vector>

#include "autoplay/Finger.h"
#include "autoplay/Panels.h"
#include "battle/BrickController.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "guide/GuideManager.h"
#include "panels/BalancePanel.h"
#include "panels/MenuPanel.h"
#include "play/Managers.h"

using namespace engine;

namespace autoplay {

void Picture::Set(std::string subject, std::string path, double from) {
  subject_ = std::move(subject);
  path_ = std::move(path);
  from_ = from;
}

bool Picture::Pose() {
  if (subject_.empty()) return false;
  if (posing_) {
    Display* display = finger_.world().GetSystem<Display>();
    if (display && display->screenshotWritten()) {
      Application::Quit();  // no question to answer: the picture was the run's purpose
    } else if (display && pressed_ && finger_.Clock() + 0.05 >= shotAt_) {
      // Rewards flying to the bar cross the panel: its picture waits until they have landed.
      const BalancePanel* bar = BalancePanel::Instance();
      if (bar && bar->InFlight()) {
        shotAt_ = finger_.Clock() + 0.1;
        display->RequestScreenshot(path_, shotAt_);
      }
    }
    return true;
  }
  if (finger_.Clock() < from_ || Info().GetGuideIndex() <= GuideManager::kLastStep) return false;
  if (subject_ == "merge") return PoseAfterMerge();
  return !finger_.Busy() && PoseNow();
}

void Picture::Merging(int cell, int level) {
  if (subject_ == "merge" && finger_.Clock() >= from_) {
    mergeCell_ = cell;
    mergeLevel_ = level;
  }
}

// The picture follows the frame the merge's new tank appears in, while the tank still pops in amid
// its burst, unless a panel opened with it (a new merge level).
bool Picture::PoseAfterMerge() {
  if (mergeCell_ < 0) return false;
  const std::vector<int>& cells = Data().GetTanks();
  const bool merged =
      mergeCell_ < static_cast<int>(cells.size()) && cells[static_cast<size_t>(mergeCell_)] == mergeLevel_;
  if (!merged) {
    if (!finger_.Busy()) mergeCell_ = -1;  // the gesture is over and made no merge
    return false;
  }
  mergeCell_ = -1;
  if (SomethingOver(finger_.world())) return false;
  Take(0.2);
  return true;
}

bool Picture::PoseNow() {
  World& world = finger_.world();
  TankController* board = TankController::Instance();
  if (!board || board->mIsDrag || SomethingOver(world)) return false;
  if (subject_ == "battle") {
    const BrickController* bricks = BrickController::Instance();
    if (!bricks || bricks->state != StageState::Fighting) return false;
    const int live = std::accumulate(bricks->stageBrickCount.begin(), bricks->stageBrickCount.end(), 0);
    const int fighting = TankController::kBattleCells - static_cast<int>(board->GetBattleEmptyIndex().size());
    if (live < BrickController::kSlots || fighting < 2) return false;
    Take(0.0);
    return true;
  }
  // A button, pressed as a finger would; the picture waits for its panel to finish opening.
  MenuPanel* hud = GetPanel<MenuPanel>();
  GameObject* button = nullptr;
  if (subject_ == "shop") button = world.Find("BtnShop");
  if (subject_ == "checkin" && hud && hud->btnCheckin) button = &hud->btnCheckin->gameObject();
  const auto at = TouchPoint(button, true);
  if (!at) return false;
  finger_.Tap(*at);
  pressed_ = true;
  Take(1.0);
  return true;
}

void Picture::Take(double delay) {
  posing_ = true;
  shotAt_ = finger_.Clock() + delay;
  Log::Info("Autoplay: the {} picture from {:.2f} s", subject_, shotAt_);
  if (Display* display = finger_.world().GetSystem<Display>()) display->RequestScreenshot(path_, shotAt_);
}

}  // namespace autoplay
