/*
 * Turns the stored guide step and the tank levels on the board into calls on the guide panel. The
 * scripted path runs from Next or ResumeSequence into StartGuide, which picks the cells, has their
 * positions converted to the guide layer and ends in ShowBuy or ShowSlide. The light hints
 * StartBuy, StartMegre, StartBattle1 and StartBattle2 use the same two helpers, without a cut-out
 * size or caption. The step lives in the player's profile but the held brick speed lives only
 * here, so StartGuide has to take hold of the bricks again after a restart.
 */
#include "guide/GuideManager.h"

#include "config/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerManager.h"
#include "guide/GuidePanel.h"
#include "play/Managers.h"
#include "runtime/GameObjectCenter.h"
#include "util/GameTools.h"

namespace {

constexpr int kBattleCells = GameData::kBattleCells;
constexpr int kCells = GameData::kCells;

const std::vector<int>& Cells() { return Data().GetTanks(); }
// An index outside the list reads as 0, the same as an empty cell, so the scans below need no
// check of the list's length.
int LevelIn(int cell) {
  const auto& cells = Cells();
  return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(cell)] : 0;
}

// The bench cell with the highest tank (the first of equals), or `none` when the bench is empty.
int HighestBenchCell(int none) {
  int best = none, bestLevel = 0;
  for (int i = kBattleCells; i < kCells; ++i) {
    // Only a strictly higher level replaces the best: bench levels 2, 4, 4 give the second bench
    // cell.
    if (LevelIn(i) > bestLevel) {
      bestLevel = LevelIn(i);
      best = i;
    }
  }
  return best;
}

}  // namespace

GuidePanel* GuideManager::Panel() const { return GetPanel<GuidePanel>(); }

// A missing panel manager or panel counts as no guide, so hint checks can ask at any time.
GuideIndex GuideManager::ShowingGuide() const {
  UIPanelManager* panels = UIPanelManager::Instance();
  GuidePanel* panel = panels ? panels->GetPanel<GuidePanel>() : nullptr;
  return panel ? panel->guide_index : GuideIndex::None;
}

// ---- the sequence ----

void GuideManager::Next() {
  PlayerInfo& info = Info();
  const int s = info.GetGuideIndex();
  // Finishing step 4 gives the bricks their speed back. Setting speed to 0 also makes HoldsBricks
  // false again.
  if (s >= 4 && speed > 0.0f) {
    if (GameConfig* config = GameConfig::Instance()) config->brickSpeed = speed;
    speed = 0.0f;
  }
  if (s <= kLastStep) {
    // StartGuide reads the step from the profile, so the new one is stored first. Finishing step 8
    // stores 9, which reaches the default case there and closes the guide.
    info.SetGuideIndex(s + 1);
    StartGuide();
  }
}

void GuideManager::ResumeSequence() {
  const int s = Info().GetGuideIndex();
  if (Info().GetGuideTips() && s >= kFirstStep && s <= kLastStep) StartGuide();
}

void GuideManager::HoldBricks() {
  GameConfig* config = GameConfig::Instance();
  // Steps 1 to 4 each come through here. Without the check on speed, step 2 would find brickSpeed
  // already 0 and save brickSpeedMax in place of the speed step 1 had saved.
  if (!config || speed > 0.0f) return;
  speed = config->brickSpeed > 0.0f ? config->brickSpeed : config->brickSpeedMax;
  config->brickSpeed = 0.0f;
}

void GuideManager::StartGuide() {
  const int s = Info().GetGuideIndex();
  // The bricks wait until the first battle step is done, also when a restart resumes before it.
  if (s >= kFirstStep && s <= 4) HoldBricks();
  switch (s) {
    case 1: case 2: case 5: case 6:
      ShowBuy(true);
      break;
    case 3: case 7: {
      const auto [cell5, cell6, centre] = GetGuidePos();
      ShowSlide(GuideIndex::Merge, centre, 240.0f, 160.0f, true, cell5, cell6, 1.2f);
      break;
    }
    case 4: case 8: {
      const auto [bench, battle, slot2] = GetBattlePos();
      ShowSlide(GuideIndex::Battle1, slot2, 730.0f, 400.0f, true, bench, battle, 1.0f);
      break;
    }
    default:
      EndedGuide();
      break;
  }
}

GuideIndex GuideManager::GetGuide() const {
  switch (Info().GetGuideIndex()) {
    case 1: case 2: case 5: case 6: return GuideIndex::Buy;
    // Step 8 shows the same kind of slide as step 4, but its move has to land on a battle tank of
    // equal level, so it counts as a merge.
    case 3: case 7: case 8: return GuideIndex::Merge;
    case 4: return GuideIndex::Battle1;
    default: return GuideIndex::None;
  }
}

// ---- showing ----

void GuideManager::ShowBuy(bool dimmed) {
  GuidePanel* panel = Panel();
  if (!panel) return;
  const glm::vec3 at = panel->BuyPoint();
  // Without dimming the size is 0 × 0, which the panel takes as a cut-out over the whole layer;
  // the same flag switches the caption.
  panel->StartGuide(GuideIndex::Buy, at, dimmed ? w_buy : 0.0f, dimmed ? h_buy : 0.0f, dimmed,
                    [panel, at](engine::Transform&) { panel->FingerTap(glm::vec2(at)); });
}

void GuideManager::ShowSlide(GuideIndex index, glm::vec3 cutOut, float w, float h, bool isText, glm::vec3 p1,
                             glm::vec3 p2, float seconds) {
  GuidePanel* panel = Panel();
  if (!panel) return;
  panel->StartGuide(index, cutOut, w, h, isText, [panel, p1, p2, seconds](engine::Transform&) {
    panel->FingerSlide(glm::vec2(p1), glm::vec2(p2), seconds);
  });
}

void GuideManager::StartBuy() { ShowBuy(false); }

void GuideManager::StartMegre() {
  const auto [p1, p2] = GetGuideMerge();
  ShowSlide(GuideIndex::Merge, glm::vec3(0.0f), 0.0f, 0.0f, false, p1, p2, 1.2f);
}

void GuideManager::StartBattle1() {
  const auto [p1, p2] = GetGuideBattle1();
  ShowSlide(GuideIndex::Battle1, glm::vec3(0.0f), 0.0f, 0.0f, false, p1, p2, 1.0f);
}

void GuideManager::StartBattle2() {
  const auto [p1, p2] = GetGuideBattle2();
  ShowSlide(GuideIndex::Battle1, glm::vec3(0.0f), 0.0f, 0.0f, false, p1, p2, 1.0f);
}

void GuideManager::StartAimGuide() {
  if (GuidePanel* panel = Panel()) panel->StartAimGuide();
  Info().SetGuideHandAim(true);
}

void GuideManager::EndedGuide() {
  UIPanelManager* panels = UIPanelManager::Instance();
  GuidePanel* panel = panels ? panels->GetPanel<GuidePanel>() : nullptr;
  // A panel that is already inactive is left alone, so ending twice does not hide it twice.
  if (panel && panel->gameObject().activeSelf()) panel->EndedGuide();
}

// ---- positions ----

glm::vec3 GuideManager::CellPos(int cell) const {
  // The test comes first because calling an empty std::function throws.
  engine::Transform* anchor = cellAnchor ? cellAnchor(cell) : nullptr;
  GameObjectCenter* center = GameObjectCenter::Instance();
  if (!anchor || !center || !center->guideParent) return glm::vec3(0.0f);
  return glm::vec3(GameTools::ChangePosition(anchor->position(), *center->guideParent), 0.0f);
}

std::array<glm::vec3, 3> GuideManager::GetGuidePos() const {
  const glm::vec3 a = CellPos(5), b = CellPos(6);
  // The cut-out sits midway between the cells and 10 above the first: cells at (-60, 20) and (60,
  // 20) give (0, 30).
  return {a, b, glm::vec3((a.x + b.x) * 0.5f, a.y + 10.0f, 0.0f)};
}

std::array<glm::vec3, 3> GuideManager::GetBattlePos() const {
  // Bench 0 means no bench tank was found, as real bench cells start at kBattleCells; the merge
  // test below relies on that. Battle cell 2 is the target when no battle tank exists.
  int bench = 0, battle = 2;
  for (int i = kBattleCells; i < kCells; ++i) {
    if (LevelIn(i) > 0) bench = i;
  }
  // The finger goes to the last battle tank the bench tank can merge with, so the move it shows is
  // one the step allows (the second battle step takes merges only); else to the last battle tank.
  int sameLevel = -1;
  for (int i = 0; i < kBattleCells; ++i) {
    if (LevelIn(i) <= 0) continue;
    battle = i;
    if (bench >= kBattleCells && LevelIn(i) == LevelIn(bench)) sameLevel = i;
  }
  if (sameLevel >= 0) battle = sameLevel;
  return {CellPos(bench), CellPos(battle), CellPos(2)};
}

std::pair<glm::vec3, glm::vec3> GuideManager::GetGuideMerge() const {
  for (int i = kBattleCells; i < kCells; ++i) {
    if (LevelIn(i) <= 0) continue;
    for (int j = kBattleCells; j < kCells; ++j) {
      // The first match in bench order wins: levels 1, 3, 2, 3 slide from the second bench cell to
      // the fourth. With no pair, both ends are the origin.
      if (j != i && LevelIn(j) == LevelIn(i)) return {CellPos(i), CellPos(j)};
    }
  }
  return {glm::vec3(0.0f), glm::vec3(0.0f)};
}

std::pair<glm::vec3, glm::vec3> GuideManager::GetGuideBattle1() const {
  int slot = 0;
  // Takes the first empty cell from 1 upwards; cell 0 is the fallback when those are all taken.
  for (int i = 1; i < kBattleCells; ++i) {
    if (LevelIn(i) <= 0) {
      slot = i;
      break;
    }
  }
  return {CellPos(HighestBenchCell(5)), CellPos(slot)};
}

std::pair<glm::vec3, glm::vec3> GuideManager::GetGuideBattle2() const {
  int slot = 0;
  for (int i = 0; i < kBattleCells; ++i) {
    // There is no break, so the last empty cell wins, unlike in GetGuideBattle1: with 1 and 3
    // empty the target is 3.
    if (LevelIn(i) <= 0) slot = i;
  }
  return {CellPos(HighestBenchCell(0)), CellPos(slot)};
}
