/*
 * Offers to replace one tank on the board with one of the highest level on sale in return for a
 * video. Showing the panel stores the tank's level and cell and draws both tanks. The exchange
 * happens in the video callback, which works on the board directly and needs the panel only to
 * close it.
 */
#include "panels/MergeMorePanel.h"

#include <exception>
#include <string>

#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "play/Managers.h"
#include "services/ADManager.h"
#include "turret/TankAttr.h"
#include "ui/ChildBinder.h"
#include "util/QString.h"

namespace {
// The store passes numbers; their text is accepted too.
int IntArg(const PanelArgs& args, size_t i, int fallback) {
  if (const int* v = args.Get<int>(i)) return *v;
  if (const std::string* s = args.Get<std::string>(i)) {
    try {
      // stoi reads leading digits, so "12x" yields 12; text without a number, or one too large for
      // int, throws and ends in the fallback.
      return std::stoi(*s);
    } catch (const std::exception&) {
      engine::Log::Warn("MergeMorePanel: argument {} \"{}\" is not a number", i, *s);
    }
  }
  return fallback;
}

std::string TankSprite(int level) { return "Things/Tank/Sprites/" + std::to_string(level); }
}  // namespace

void MergeMorePanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(tank1, "bg/slot1/tank1").Bind(tank2, "bg/slot2/tank2").Bind(desc, "bg/desc");
  ui.Button("bg/btn", [this] { OnClickWatch(); });
  ui.Button("bg/btn_close", [this] { OnClickClose(); });
}

void MergeMorePanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  level = IntArg(args, 0, 1);
  index = IntArg(args, 1, -1);
  const int best = Data().GetMaxBuyLevel();
  if (tank1) LocalManager::SetSpriteByPath(tank1.get(), TankSprite(level), true);
  if (tank2) LocalManager::SetSpriteByPath(tank2.get(), TankSprite(best), true);
  if (desc) desc->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_levelup_more_desc), best);
}

void MergeMorePanel::OnClickWatch() {
  // The cell is copied before the video starts, so showing the panel for another tank meanwhile
  // cannot redirect the reward.
  const int cell = index;
  engine::Ref<MergeMorePanel> self(this);
  ADManager::PlayRewardVideo(ADType::FreeLevelUP, [self, cell] {
    Data().AddGetAdsLevelUpTimes(1, false);
    if (TankController* board = TankController::Instance()) {
      // Read again when the video pays, so the tank given may be of a higher level than the one
      // drawn in the offer.
      const int best = Data().GetMaxBuyLevel();
      // The old tank goes first because the new one takes the same cell.
      board->DestroyObj(cell);
      // Cells from 0 up to but not including kBattleCells are battle cells, where the tank starts
      // out fighting.
      const TankState state = cell >= 0 && cell < TankController::kBattleCells ? TankState::Fighting : TankState::Normal;
      board->CreateTank(best, cell, state, true);
    }
    if (self) HideSelf(*self);
  });
}

void MergeMorePanel::OnClickClose() { HideSelf(*this); }

void MergeMorePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<MergeMorePanel>("MergeMorePanel").Inherit<UIPanelBase>();
}
