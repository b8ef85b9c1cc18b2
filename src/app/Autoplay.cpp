#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "battle/BrickController.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "guide/GuideManager.h"
#include "guide/GuideNewPanel.h"
#include "guide/GuidePanel.h"
#include "panels/BalancePanel.h"
#include "panels/GemsConfig.h"
#include "panels/GemsPanel.h"
#include "panels/GoldRushPanels.h"
#include "panels/MenuPanel.h"
#include "panels/SafeBoxPanel.h"
#include "panels/SettingsPanel.h"
#include "panels/ShopPanel.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "sdk/VideoOverlay.h"
#include "services/LumoRedeem.h"
#include "services/RedeemPanel.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

using namespace engine;

namespace {

int LevelAt(const TankController& board, int cell) {
  const auto& tank = board.GetTanks()[static_cast<size_t>(cell)];
  const TankAttr* attr = tank ? tank->GetComponent<TankAttr>() : nullptr;
  // Only tanks at rest on their cell can be picked up.
  if (!attr || (attr->GetTankState() != TankState::Normal && attr->GetTankState() != TankState::Fighting)) return 0;
  return attr->level;
}

glm::vec2 CentreOf(const RectTransform& rect) {
  glm::vec3 c[4];
  rect.GetWorldCorners(c);
  return glm::vec2((c[0] + c[2]) * 0.5f);
}

// The panel an object belongs to (its nearest panel ancestor), if any.
const UIPanelBase* PanelOf(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* panel = t->gameObject().GetComponent<UIPanelBase>()) return panel;
  }
  return nullptr;
}

// False when another panel lies over `object` at `at`, so a finger there would tap that panel. A
// button of the panel on top that is still popping in counts as reachable: the tap is repeated
// until it lands, as a player's would be.
bool OnTop(GameObject& object, glm::vec2 at) {
  EventSystem* events = EventSystem::current();
  if (!events) return true;
  static std::vector<RaycastResult> hits;
  events->RaycastAll(at, hits);
  if (hits.empty()) return true;
  return PanelOf(*hits.front().gameObject) == PanelOf(object);
}

// Where a finger touches `object` now: the centre of its rectangle while it is shown; with `button`,
// only if it is a button that takes taps and no other panel lies over it.
std::optional<glm::vec2> TouchPoint(GameObject* object, bool button) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  const Button* b = object->GetComponent<Button>();
  if (button && (!b || !b->interactable)) return std::nullopt;
  const RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const glm::vec2 at = CentreOf(*rect);
  if (button && !OnTop(*object, at)) return std::nullopt;
  return at;
}

// Panels the player leaves open while playing, and the tutorial's, which it follows instead.
bool IsHud(std::string_view name) { return name == "MenuPanel" || name == "BalancePanel"; }
bool IsGuide(std::string_view name) { return name == "GuidePanel" || name == "GuideNewPanel"; }

// True while a video, or a panel other than the HUD, shows over the play screen: a guide's hint
// counts, the guide panel waiting for the next one does not.
bool SomethingOver(World& world) {
  if (world.suspended()) return true;
  if (const auto* video = world.GetSystem<VideoOverlay>(); video && video->showing()) return true;
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return true;
  for (const auto& [name, panel] : panels->mPanels) {
    if (!panel || IsHud(name) || !panel->gameObject().activeInHierarchy()) continue;
    const auto* guide = dynamic_cast<const GuidePanel*>(panel.get());
    if (guide && guide->guide_index == GuideIndex::None) continue;
    return true;
  }
  return false;
}

// The button that takes a panel's reward, and whether a player who likes videos would take it now.
struct Offer {
  const char* panel;
  const char* button;
  bool video;
  int BuffController::*seconds;  // a buff offer is taken only while the buff runs low
};
constexpr Offer kOffers[] = {
    {"DoubleScorePanel", "bg/AD", true, &BuffController::dSTime},
    {"SpeedUpPanel", "bg/BtnAD", true, &BuffController::spUpTime},
    {"AutoMergePanel", "bg/AD", true, &BuffController::aMTime},
    {"AdsBoxPanel", "bg/btn", true, nullptr},
    {"GetScorePanel", "bg/btn", true, nullptr},
    {"OfflineRewardPanel", "bg/ad", true, nullptr},  // without videos its close button takes it plain
    {"MergeMorePanel", "bg/btn", true, nullptr},
    {"RecyclePanel", "bg/btn", false, nullptr},  // the sale was meant
    {"SpinPanel", "bg/btn_spin", false, nullptr},  // the day's free spin
    {"SpinRewardPanel", "bg/btn_get", false, nullptr},
    {"CheckInPanel", "bg/ClaimBtn", false, nullptr},
    {"CombatPanel", "bg/Button", false, nullptr},  // pressable only with a milestone reached
};
// Buff time worth topping up, and the bottom-bar button of each buff.
constexpr int kLowBuffSeconds = 60;
constexpr std::pair<const char*, int BuffController::*> kBuffButtons[] = {
    {"BtnDoubleScore", &BuffController::dSTime},
    {"BtnSpeedUp", &BuffController::spUpTime},
    {"BtnAuto", &BuffController::aMTime},
};

// The shop row worth a visit: the tank offered for a video when videos are left, else the affordable
// tank on sale with the most damage per point, if it beats the one quick-buy offers. 0: none.
int ShopPick(bool videos) {
  StoreManager& stores = StoreManager::Instance();
  if (videos) {
    for (const StoreModel& store : stores.mTanksStore) {
      if (store.GetStatus() == StoreStatus::Ads) return store.level;
    }
  }
  const GameController* gc = GameController::Instance();
  const StoreModel* quick = gc ? stores.GetStore(gc->buy_level) : nullptr;
  if (!quick) return 0;
  auto damage = [](int level) {
    return BigInteger::TryParse(TankConfig::Instance().GetTankDataByLevel(level).damage).value_or(BigInteger(1));
  };
  // Price over damage, compared crosswise so nothing is rounded.
  const StoreModel* best = quick;
  BigInteger bestDamage = damage(quick->level);
  for (const StoreModel& store : stores.mTanksStore) {
    if (store.GetStatus() != StoreStatus::Buy || store.GetPrice() > Data().GetSocre()) continue;
    const BigInteger d = damage(store.level);
    if (store.GetPrice() * bestDamage < best->GetPrice() * d) {
      best = &store;
      bestDamage = d;
    }
  }
  return best == quick ? 0 : best->level;
}

bool VideosLeftToday() { return !GameConfig::Values().ADToggle || GameConfig::Values().AdsEnable(); }

bool LooksLikeClose(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const char* word : {"close", "claim", "collect", "get", "ok", "continue", "later", "back"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

Autoplay& Autoplay::Create(World& world, std::string progressCsv) {
  GameObject& holder = world.CreateGameObject("Autoplay");
  world.DontDestroyOnLoad(holder);
  Autoplay& player = holder.AddComponent<Autoplay>();
  player.progressCsv = std::move(progressCsv);
  return player;
}

const std::vector<std::string>& Autoplay::ShotSubjects() {
  static const std::vector<std::string> subjects = {"battle", "merge", "shop", "checkin"};
  return subjects;
}

void Autoplay::SetShot(std::string subject, std::string path, double from) {
  shot = std::move(subject);
  shotPath = std::move(path);
  shotFrom = from;
  // The picture waits for its moment, not for a time.
  if (Display* display = gameObject().world().GetSystem<Display>()) {
    display->RequestScreenshot(shotPath, std::numeric_limits<double>::infinity());
  }
}

void Autoplay::Start() {
  if (!progressCsv.empty()) {
    csv_ = std::fopen(progressCsv.c_str(), "w");
    if (!csv_) {
      Log::Error("Autoplay: cannot write the progress file {}", progressCsv);
    } else {
      std::fputs("minute,level,stage,merge_level,score,chips,cash\n", csv_);
    }
  }
}

void Autoplay::OnDestroy() {
  if (csv_) std::fclose(csv_);
  csv_ = nullptr;
}

void Autoplay::OnApplicationQuit() {
  if (summarised_) return;
  summarised_ = true;
  if (csv_) std::fflush(csv_);
  fmt::print("{}\n", Summary());
}

std::string Autoplay::Summary() const {
  const GameData& d = Data();
  return fmt::format("Autoplay reached level {} stage {}, merge level {}; score {}, chips {}, cash {:.2f}", d.GetLevel(),
                     d.GetStage(), d.GetMergeLevel(), d.GetSocre().ToString(), d.GetChips().ToString(), d.GetCoins());
}

void Autoplay::Update() {
  const double now = gameObject().world().time().unscaledTime;
  if (now >= nextProgress_) {
    WriteProgress();
    nextProgress_ = now + 60.0;
  }
  if (Pose() || now < nextThink_) return;
  nextThink_ = now + thinkEvery;
  Think();
}

// True while the player holds still for the picture. Until its moment comes it plays on, answering
// whatever panel opens as usual.
bool Autoplay::Pose() {
  if (shot.empty()) return false;
  if (posing_) {
    Display* display = gameObject().world().GetSystem<Display>();
    if (display && display->screenshotWritten()) {
      Application::Quit();  // no question to answer: the picture was the run's purpose
    } else if (display && pressed_ && GestureClock() + 0.05 >= shotAt_) {
      // Rewards flying to the bar cross the panel: its picture waits until they have landed.
      const BalancePanel* bar = BalancePanel::Instance();
      if (bar && bar->InFlight()) {
        shotAt_ = GestureClock() + 0.1;
        display->RequestScreenshot(shotPath, shotAt_);
      }
    }
    return true;
  }
  if (GestureClock() < shotFrom || Info().GetGuideIndex() <= GuideManager::kLastStep) return false;
  if (shot == "merge") return PoseAfterMerge();
  return !Busy() && PoseNow();
}

// MergePair notes the merge it starts; the picture follows the frame its new tank appears in, while
// the tank still pops in amid its burst, unless a panel opened with it (a new merge level).
bool Autoplay::PoseAfterMerge() {
  if (mergeCell_ < 0) return false;
  const std::vector<int>& cells = Data().GetTanks();
  const bool merged =
      mergeCell_ < static_cast<int>(cells.size()) && cells[static_cast<size_t>(mergeCell_)] == mergeLevel_;
  if (!merged) {
    if (!Busy()) mergeCell_ = -1;  // the gesture is over and made no merge
    return false;
  }
  mergeCell_ = -1;
  if (SomethingOver(gameObject().world())) return false;
  TakeShot(0.2);
  return true;
}

bool Autoplay::PoseNow() {
  World& world = gameObject().world();
  TankController* board = TankController::Instance();
  if (!board || board->mIsDrag || SomethingOver(world)) return false;
  if (shot == "battle") {
    const BrickController* bricks = BrickController::Instance();
    if (!bricks || bricks->state != StageState::Fighting) return false;
    const int live = std::accumulate(bricks->stageBrickCount.begin(), bricks->stageBrickCount.end(), 0);
    const int fighting = TankController::kBattleCells - static_cast<int>(board->GetBattleEmptyIndex().size());
    if (live < BrickController::kSlots || fighting < 2) return false;
    TakeShot(0.0);
    return true;
  }
  // A button, pressed as a finger would; the picture waits for its panel to finish opening.
  MenuPanel* hud = GetPanel<MenuPanel>();
  GameObject* button = nullptr;
  if (shot == "shop") button = world.Find("BtnShop");
  if (shot == "checkin" && hud && hud->btnCheckin) button = &hud->btnCheckin->gameObject();
  const auto at = TouchPoint(button, true);
  if (!at) return false;
  TapAt(*at);
  pressed_ = true;
  TakeShot(1.0);
  return true;
}

void Autoplay::TakeShot(double delay) {
  posing_ = true;
  shotAt_ = GestureClock() + delay;
  Log::Info("Autoplay: the {} picture from {:.2f} s", shot, shotAt_);
  if (Display* display = gameObject().world().GetSystem<Display>()) display->RequestScreenshot(shotPath, shotAt_);
}

void Autoplay::WriteProgress() {
  if (!csv_) return;
  const GameData& d = Data();
  fmt::print(csv_, "{},{},{},{},{},{},{:.2f}\n", minute_++, d.GetLevel(), d.GetStage(), d.GetMergeLevel(),
             d.GetSocre().ToString(), d.GetChips().ToString(), d.GetCoins());
}

// Scripted touches play on the run's clock, which goes on while a video suspends the game: on the
// game's own clock, every gesture after the first video would land in a single frame.
double Autoplay::GestureClock() const { return gameObject().world().time().runTime; }

bool Autoplay::Busy() const {
  InputSystem* input = gameObject().world().GetSystem<InputSystem>();
  return gameObject().world().time().runTime < busyUntil_ || (input && input->pendingCount() > 0);
}

void Autoplay::Think() {
  TankController* board = TankController::Instance();
  if (!board || Busy()) return;
  // An open panel comes first: a sale waits for its panel with the tank still held. Then the
  // tutorial, which lets no other touch through while a step shows.
  if (GoldRush() || TakeOffer() || UseTreasure() || UseShop() || UseSettings() || UseRedeem() || ClosePanel() || FollowGuide() ||
      board->mIsDrag) {
    return;
  }
  // Then the first thing worth doing, in a player's order of priority: a buff running out is topped
  // up (it is checked only every 20 s); buying while there is room and money comes before merging,
  // which frees the room again.
  if (StartGoldRush() || OpenTreasure() || OpenDaily() || Browse() || OpenRedeem() || FillBattleSlot(*board) || KeepBuffsUp() ||
      OpenShop(*board) || QuickBuy(*board) || MergePair(*board) || StrengthenBattle(*board) || OpenBox(*board) ||
      SellLowTank(*board)) {
    return;
  }
  Aim();
}

// ---- gestures ----

glm::vec2 Autoplay::CellOnScreen(const TankController& board, int cell) const {
  Camera* camera = Camera::main();
  const auto& anchor = board.GetBatterys()[static_cast<size_t>(cell)];
  return camera && anchor ? glm::vec2(camera->WorldToScreenPoint(anchor->position())) : glm::vec2(0.0f);
}

void Autoplay::DragCells(TankController& board, int from, int to) {
  InputSystem& in = gameObject().world().GetOrAddSystem<InputSystem>();
  const glm::vec2 a = CellOnScreen(board, from), b = CellOnScreen(board, to);
  const double t = GestureClock();
  in.Script(t, PointerAction::Down, 0, a);
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / kSteps;
    in.Script(t + 0.05 * i, PointerAction::Move, 0, a + (b - a) * f);
  }
  in.Script(t + 0.05 * (kSteps + 1), PointerAction::Up, 0, b);
  busyUntil_ = t + 0.05 * (kSteps + 1) + 0.6;  // the merge or swap animation plays out
}

void Autoplay::DragTo(glm::vec2 a, glm::vec2 b) {
  InputSystem& in = gameObject().world().GetOrAddSystem<InputSystem>();
  const double t = GestureClock();
  in.Script(t, PointerAction::Down, 0, a);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) in.Script(t + 0.05 * i, PointerAction::Move, 0, a + (b - a) * (static_cast<float>(i) / kSteps));
  in.Script(t + 0.05 * (kSteps + 1), PointerAction::Up, 0, b);
  busyUntil_ = t + 0.05 * (kSteps + 1) + 0.6;
}

void Autoplay::TapAt(glm::vec2 screen) {
  InputSystem& in = gameObject().world().GetOrAddSystem<InputSystem>();
  const double t = GestureClock();
  in.Script(t, PointerAction::Down, 0, screen);
  in.Script(t + 0.08, PointerAction::Up, 0, screen);
  busyUntil_ = t + 0.4;
}

// ---- decisions ----

bool Autoplay::TakeOffer() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return false;
  const double now = gameObject().world().time().unscaledTime;
  for (const Offer& offer : kOffers) {
    UIPanelBase* panel = panels->GetPanel(offer.panel);
    if (!panel || !panel->gameObject().activeInHierarchy()) continue;
    auto taken = offerTakenAt_.find(offer.panel);
    if (taken != offerTakenAt_.end() && now - taken->second < 30.0) continue;  // it did not work: close it
    if (offer.video && !VideosLeftToday()) continue;
    BuffController* buffs = BuffController::Instance();
    if (offer.seconds && (!buffs || buffs->*offer.seconds >= kLowBuffSeconds)) continue;
    Transform* t = panel->transform().Find(offer.button);
    const auto at = TouchPoint(t ? &t->gameObject() : nullptr, true);
    if (!at) continue;
    offerTakenAt_[offer.panel] = now;
    TapAt(*at);
    return true;
  }
  return false;
}

bool Autoplay::ClosePanel() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return false;
  for (const auto& [name, panel] : panels->mPanels) {
    if (!panel || IsHud(name) || IsGuide(name) || !panel->gameObject().activeInHierarchy()) continue;
    std::vector<Button*> buttons;
    panel->gameObject().GetComponentsInChildren(buttons);
    Button* pick = nullptr;
    for (Button* b : buttons) {
      if (!b->interactable || !b->gameObject().activeInHierarchy()) continue;
      if (LooksLikeClose(b->gameObject().name)) {
        pick = b;
        break;
      }
      if (!pick) pick = b;
    }
    if (!pick) continue;
    if (const auto at = TouchPoint(&pick->gameObject(), true)) {
      TapAt(*at);
      return true;
    }
  }
  return false;
}

// A ready gold rush is started from the HUD; during the run the screen is tapped as fast as a
// player would, to keep the tanks firing. The reward panel is an ordinary panel to close.
// Where the run's taps land: the middle of its lane.
constexpr glm::vec2 kGoldRushTap{360.0f, 900.0f};

bool Autoplay::GoldRush() {
  GoldRushPanel* run = GetPanel<GoldRushPanel>();
  if (run && run->gameObject().activeInHierarchy()) {
    const GoldRushRewardPanel* reward = GetPanel<GoldRushRewardPanel>();
    if (reward && reward->gameObject().activeInHierarchy()) return false;
    // A panel that opened over the run (a stage's reward) is answered first.
    if (!OnTop(run->gameObject(), kGoldRushTap)) return false;
    TapAt(kGoldRushTap);
    busyUntil_ = GestureClock() + 0.1;
    nextThink_ = gameObject().world().time().unscaledTime + kGoldRushTapEvery;
    return true;
  }
  return false;
}

// An open safe box is opened while keys last (its result view's button opens the next one), and the
// gems list exchanges the first colour it can; what is left of either is closed like any panel.
bool Autoplay::UseTreasure() {
  if (SafeBoxPanel* box = GetPanel<SafeBoxPanel>(); box && box->gameObject().activeInHierarchy()) {
    if (box->box3d && box->box3d->activeSelf()) return true;  // the box is opening: wait for it
    if (box->mainView && box->mainView->activeSelf() && Data().GetKey() > 0 && box->btnOpen) {
      if (const auto at = TouchPoint(&box->btnOpen->gameObject(), true)) {
        TapAt(*at);
        return true;
      }
    }
    return false;
  }
  if (GemsPanel* gems = GetPanel<GemsPanel>(); gems && gems->gameObject().activeInHierarchy()) {
    Transform* content = gems->transform().Find("bg/list/viewport/content");
    for (int id = GemsConfig::kFirstId; content && id <= GemsConfig::kLastId; ++id) {
      if (!GemsConfig::IsClaimable(id)) continue;
      Transform* row = content->Find(std::to_string(id - GemsConfig::kFirstId));
      if (const auto at = TouchPoint(row ? &row->gameObject() : nullptr, true)) {
        TapAt(*at);
        return true;
      }
    }
  }
  return false;
}

bool Autoplay::OpenTreasure() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud) return false;
  engine::GameObject* target = nullptr;
  if (Data().GetKey() > 0 && hud->btnSafeBox) {
    target = &hud->btnSafeBox->gameObject();
  } else if (hud->gemsRedPoint && hud->gemsRedPoint->activeSelf() && hud->btnGems) {
    target = &hud->btnGems->gameObject();
  }
  const auto at = TouchPoint(target, true);
  if (!at) return false;
  TapAt(*at);
  return true;
}

// Today's check-in and a reached brick milestone are opened from their HUD dots; the panel's row in
// kOffers collects and ClosePanel leaves. A panel that paid nothing is not reopened for a minute.
bool Autoplay::OpenDaily() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud) return false;
  const double now = gameObject().world().time().unscaledTime;
  const auto due = [&](const char* key) {
    auto at = offerTakenAt_.find(key);
    return at == offerTakenAt_.end() || now - at->second >= 60.0;
  };
  engine::GameObject* target = nullptr;
  const char* key = nullptr;
  if (hud->checkinRedPoint && hud->checkinRedPoint->activeInHierarchy() && hud->btnCheckin && due("open CheckInPanel")) {
    target = &hud->btnCheckin->gameObject();
    key = "open CheckInPanel";
  } else if (hud->combatRedPoint && hud->combatRedPoint->activeInHierarchy() && hud->btnCombat && due("open CombatPanel")) {
    target = &hud->btnCombat->gameObject();
    key = "open CombatPanel";
  }
  const auto at = TouchPoint(target, true);
  if (!at) return false;
  offerTakenAt_[key] = now;
  TapAt(*at);
  return true;
}

bool Autoplay::StartGoldRush() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud || !hud->goldRush || !hud->btnGoldRush) return false;
  const auto at = TouchPoint(&hud->btnGoldRush->gameObject(), false);
  if (!at) return false;
  TapAt(*at);
  return true;
}

bool Autoplay::FollowGuide() {
  if (GuideNewPanel* intro = GetPanel<GuideNewPanel>(); intro && intro->gameObject().activeInHierarchy()) {
    const auto at = TouchPoint(intro->cliclArea ? &intro->cliclArea->gameObject() : nullptr, true);
    if (!at) return false;
    TapAt(*at);
    return true;
  }
  // A guided step dims the board around the move it asks for; the hints after the sequence dim
  // nothing and are left to the player's own judgement.
  GuidePanel* guide = GetPanel<GuidePanel>();
  if (!guide || guide->guide_index == GuideIndex::None || Info().GetGuideIndex() > GuideManager::kLastStep) return false;
  const GuidePanel::FingerGesture& g = guide->gesture;
  if (g.slide) {
    DragTo(guide->ToScreen(g.from), guide->ToScreen(g.to));
  } else {
    TapAt(guide->ToScreen(g.from));
  }
  return true;
}

bool Autoplay::FillBattleSlot(TankController& board) {
  const std::vector<int> empty = board.GetBattleEmptyIndex();
  if (empty.empty()) return false;
  int best = -1;
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (LevelAt(board, i) > 0 && (best < 0 || LevelAt(board, i) > LevelAt(board, best))) best = i;
  }
  if (best < 0) return false;
  DragCells(board, best, empty.front());
  return true;
}

bool Autoplay::MergePair(TankController& board) {
  // The lowest equal pair first: cheap merges keep the bench free. The tank lands on the lower
  // index, so a pair with one tank in a battle slot merges there.
  // Two battle tanks merge only when the bench can refill the slot this empties.
  bool benchHasTank = false;
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) benchHasTank |= LevelAt(board, i) > 0;
  int bestFrom = -1, bestTo = -1, bestLevel = TankController::kMaxLevel;
  for (int a = 0; a < TankController::kCells; ++a) {
    const int level = LevelAt(board, a);
    if (level == 0 || level >= TankController::kMaxLevel || level >= bestLevel) continue;
    for (int b = a + 1; b < TankController::kCells; ++b) {
      if (LevelAt(board, b) == level && (benchHasTank || b >= TankController::kBattleCells)) {
        bestFrom = b;
        bestTo = a;
        bestLevel = level;
        break;
      }
    }
  }
  if (bestFrom < 0) return false;
  DragCells(board, bestFrom, bestTo);
  if (shot == "merge" && GestureClock() >= shotFrom) {
    mergeCell_ = bestTo;
    mergeLevel_ = bestLevel + 1;
  }
  return true;
}

bool Autoplay::StrengthenBattle(TankController& board) {
  int weakest = -1, strongest = -1;
  for (int i = 0; i < TankController::kBattleCells; ++i) {
    if (LevelAt(board, i) > 0 && (weakest < 0 || LevelAt(board, i) < LevelAt(board, weakest))) weakest = i;
  }
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (LevelAt(board, i) > 0 && (strongest < 0 || LevelAt(board, i) > LevelAt(board, strongest))) strongest = i;
  }
  if (weakest < 0 || strongest < 0 || LevelAt(board, strongest) <= LevelAt(board, weakest)) return false;
  DragCells(board, strongest, weakest);
  return true;
}

bool Autoplay::QuickBuy(TankController& board) {
  if (board.GetEmptyIndex().empty()) return false;
  // Tap only when some level on sale is affordable, as a player watching the score would.
  bool affordable = false;
  for (StoreModel& store : StoreManager::Instance().mTanksStore) {
    if (store.GetStatus() == StoreStatus::Buy && store.GetPrice() <= Data().GetSocre()) {
      affordable = true;
      break;
    }
  }
  if (!affordable) return false;
  const auto at = TouchPoint(gameObject().world().Find(kQuickBuy), true);
  if (!at) return false;
  TapAt(*at);
  return true;
}

// The shop is visited when it has a better deal than quick-buy or a tank for a video, and not more
// than every 20 s, so an offer that cannot be taken does not keep it open.
bool Autoplay::OpenShop(TankController& board) {
  const double now = gameObject().world().time().unscaledTime;
  if (now < nextShop_ || board.GetEmptyIndex().empty() || ShopPick(VideosLeftToday()) == 0) return false;
  const auto at = TouchPoint(gameObject().world().Find("BtnShop"), true);
  if (!at) return false;
  nextShop_ = now + 20.0;
  TapAt(*at);
  return true;
}

// In the open shop: the row picked is scrolled into view (as a drag on the list would) and its
// button tapped once; after that, or with nothing to take, the shop is closed.
bool Autoplay::UseShop() {
  ShopPanel* shop = GetPanel<ShopPanel>();
  if (!shop || !shop->gameObject().activeInHierarchy() || shop->Items().empty() || !shop->Scoroll) return false;
  const double now = gameObject().world().time().unscaledTime;
  const int level = shopTapped_ ? 0 : ShopPick(VideosLeftToday());
  if (level > 0 && level <= static_cast<int>(shop->Items().size())) {
    ShopItemController* row = shop->Items()[static_cast<size_t>(level - 1)].get();
    shop->Scoroll->SetAnchoredPosition({0.0f, ShopPanel::kRowHeight * static_cast<float>(std::max(0, level - 3))});
    Button* button = row ? (row->ads && row->ads->gameObject().activeSelf() ? row->ads.get() : row->buy.get()) : nullptr;
    if (const auto at = TouchPoint(button ? &button->gameObject() : nullptr, true)) {
      shopTapped_ = true;
      TapAt(*at);
      busyUntil_ += 0.4;
      return true;
    }
  }
  shopTapped_ = false;
  Transform* back = shop->transform().Find("bg/back");
  const auto at = TouchPoint(back ? &back->gameObject() : nullptr, true);
  if (!at) return false;
  nextShop_ = now + 20.0;
  TapAt(*at);
  return true;
}

// Every few minutes the settings or the rules are opened from the HUD, as a curious player does; the
// rules are read a moment before ClosePanel leaves them.
bool Autoplay::Browse() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  const double now = gameObject().world().time().unscaledTime;
  if (!hud || now < nextBrowse_) return false;
  engine::Button* button = browseHelp_ ? hud->btnHelp.get() : hud->btnSetting.get();
  const auto at = TouchPoint(button ? &button->gameObject() : nullptr, true);
  if (!at) return false;
  nextBrowse_ = now + 240.0;
  trySound_ = !browseHelp_;
  soundAtOpen_ = Data().GetAudio();
  browseHelp_ = !browseHelp_;
  TapAt(*at);
  busyUntil_ += 3.0;
  return true;
}

// Now and then the cash-out screen is opened from the HUD, as a player keen on the cash does.
bool Autoplay::OpenRedeem() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  const double now = gameObject().world().time().unscaledTime;
  if (!hud || now < nextRedeem_) return false;
  const auto at = TouchPoint(hud->btnRedeem ? &hud->btnRedeem->gameObject() : nullptr, true);
  if (!at) return false;
  nextRedeem_ = now + 300.0;
  redeemTried_ = false;
  TapAt(*at);
  busyUntil_ += 0.8;
  return true;
}

// On the cash-out screen: the largest amount the cash covers is asked for, once a visit; with too
// little cash nothing is, and ClosePanel leaves.
bool Autoplay::UseRedeem() {
  RedeemPanel* redeem = GetPanel<RedeemPanel>();
  if (!redeem || !redeem->IsOpen() || redeemTried_) return false;
  redeemTried_ = true;
  for (size_t i = LumoRedeem::Amounts().size(); i-- > 0;) {
    Transform* t = redeem->transform().Find(fmt::format("bg/amounts/a{}", i));
    Button* amount = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (!amount || !amount->interactable) continue;
    const auto at = TouchPoint(&amount->gameObject(), true);
    if (!at) continue;
    TapAt(*at);
    busyUntil_ += 1.0;
    return true;
  }
  return false;
}

// In the settings: the sound switch is tried once and set back as it was, then ClosePanel leaves.
bool Autoplay::UseSettings() {
  SettingsPanel* settings = GetPanel<SettingsPanel>();
  if (!settings || !settings->gameObject().activeInHierarchy() || !settings->btnAudio) return false;
  if (!trySound_ && Data().GetAudio() == soundAtOpen_) return false;
  const auto at = TouchPoint(&settings->btnAudio->gameObject(), true);
  if (!at) return false;
  trySound_ = false;
  TapAt(*at);
  busyUntil_ += 0.6;
  return true;
}

bool Autoplay::OpenBox(TankController& board) {
  // Free boxes open by themselves; a tap opens one at once, or offers a video box's burst.
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    if (!board.mBoxs[static_cast<size_t>(i)] || board.GetTanks()[static_cast<size_t>(i)]) continue;
    TapAt(CellOnScreen(board, i));
    busyUntil_ += 0.6;  // the tank pops out of the box
    return true;
  }
  return false;
}

bool Autoplay::KeepBuffsUp() {
  BuffController* buffs = BuffController::Instance();
  const double now = gameObject().world().time().unscaledTime;
  if (!buffs || now < nextBuff_ || !VideosLeftToday()) return false;
  nextBuff_ = now + 20.0;
  for (const auto& [name, seconds] : kBuffButtons) {
    if (buffs->*seconds >= kLowBuffSeconds) continue;
    const auto at = TouchPoint(gameObject().world().Find(name), false);
    if (!at) continue;
    TapAt(*at);
    return true;
  }
  return false;
}

bool Autoplay::SellLowTank(TankController& board) {
  // Only a full bench with nothing to merge: the lowest tank, well below the best, makes room.
  if (!board.GetEmptyIndex().empty()) return false;
  int lowest = -1, top = 0;
  for (int i = 0; i < TankController::kCells; ++i) top = std::max(top, LevelAt(board, i));
  for (int i = TankController::kBattleCells; i < TankController::kCells; ++i) {
    const int level = LevelAt(board, i);
    if (level > 0 && (lowest < 0 || level < LevelAt(board, lowest))) lowest = i;
  }
  if (lowest < 0 || LevelAt(board, lowest) > top - 3) return false;
  const auto bin = TouchPoint(gameObject().world().Find("Trashcan"), false);
  if (!bin) return false;
  DragTo(CellOnScreen(board, lowest), *bin);
  return true;
}

bool Autoplay::Aim() {
  const double now = gameObject().world().time().unscaledTime;
  Camera* camera = Camera::main();
  if (now < nextAim_ || !camera) return false;
  nextAim_ = now + 25.0;
  // Hold a finger on the far half of the lane for a moment, sweeping across it.
  InputSystem& in = gameObject().world().GetOrAddSystem<InputSystem>();
  const glm::vec2 left(camera->WorldToScreenPoint(glm::vec3(-8.0f, 0.0f, -45.0f)));
  const glm::vec2 right(camera->WorldToScreenPoint(glm::vec3(8.0f, 0.0f, -45.0f)));
  const double t = GestureClock();
  in.Script(t, PointerAction::Down, 0, left);
  for (int i = 1; i <= 10; ++i) in.Script(t + 0.15 * i, PointerAction::Move, 0, left + (right - left) * (i / 10.0f));
  in.Script(t + 1.6, PointerAction::Up, 0, right);
  busyUntil_ = t + 1.8;
  return true;
}
