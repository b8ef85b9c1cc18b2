/*
 * Lays the brick rows of stages 1 to 4, brings the boss as stage 5 and runs a queue of elites
 * beside them. FixedUpdate measures how far the bricks have slid and has a new row composed,
 * placed and created when there is room. Bricks report back through the hooks set in OnAwake, and
 * a stage whose count falls to zero is cleared once its rows are all laid. spawnStage is the stage
 * being laid and stage the one being fought, so the first can run ahead. For elites, eliteFight
 * admits one at a time and eliteGeneration_ voids arrivals that were overtaken.
 */
#include "battle/BrickController.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/AudioID.h"
#include "audio/LMSound2D.h"
#include "battle/BrickAttr.h"
#include "battle/BrickPool.h"
#include "battle/EliteBrickAttr.h"
#include "battle/FightEffectController.h"
#include "config/GameConfig.h"
#include "data/LevelRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tween.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "net/Platform.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "tables/BrickConfig.h"
#include "tables/LevelConfig.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"

using engine::BigInteger;

namespace {
engine::Transform* BrickParent() {
  GameObjectCenter* center = GameObjectCenter::Instance();
  return center ? center->brickParent.get() : nullptr;
}

// Elites hang under a parent field of their own: GetBrickSpeed and ReclaimAllBrick go through
// brickParent, while BreakFieldElites goes through this one.
engine::Transform* EliteParent() {
  GameObjectCenter* center = GameObjectCenter::Instance();
  return center ? center->spBrickParent.get() : nullptr;
}

}  // namespace

int BrickController::BrickType2PooID(BrickType type) { return static_cast<int>(BrickPool(type)); }

void BrickController::UpdateLevelUI(StageState s) {
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gUpdateLevelUI, Data().GetLevel(), Data().GetStage(), s);
}

void BrickController::OnAwake() {
  // The queue is written as the game goes, so a restart brings back the elites still to come.
  events_ += LM::EventCenter::Get().Subscribe(GEventConst::gLeaveGame, [this] { SaveElite(); });
  // The bricks report to the wave that laid them, while it lives.
  engine::Ref<BrickController> self(this);
  BrickAttr::stageBrickGone = [self](int stg) {
    if (self) self->StageBrickReduce(stg);
  };
  EliteBrickAttr::eliteHit = [self](const engine::BigInteger& health) {
    if (self) self->HitByBulleteElite(health);
  };
  EliteBrickAttr::eliteGone = [self] {
    if (self) self->PopOneElite();
  };
}

void BrickController::Start() {
  state = StageState::Fighting;
  int saved = Data().GetStage();
  if (saved < 1 || saved > 5) {
    engine::Log::Warn("Saved stage {} is out of 1-5; stage 1 used", saved);
    saved = 1;
  }
  // A game left during the boss resumes at stage 4.
  stage = spawnStage = saved == 5 ? 4 : saved;
  // Written back so that the stored stage agrees with the corrected one: a saved 5 becomes 4, and
  // a saved 9 becomes 1.
  Data().SetStage(stage, false);
  maxUsd = LevelConfig::Instance().GetMaxUsdByLevel(Data().GetLevel());
  UpdateLevelUI(StageState::Fighting);
  LoadElite();
  // A stage's rows can all stand on the lane at once: fill the brick pool to that before the first
  // row, so laying rows instantiates nothing.
  if (GameFactory* factory = Factory()) {
    // A row never holds more bricks than it has cells, so rMax is held to that range. With 6 per
    // row and 10 rows the pool is filled to 60.
    const int perRow = std::clamp(rMax, 1, kSlots);
    const int rows = LevelConfig::Instance().GetBrickRowByLevel();
    // A negative row count is raised to zero before the cast, which would otherwise turn it into a
    // huge size.
    const size_t lane = static_cast<size_t>(std::max(rows, 0) * perRow);
    factory->Prewarm(static_cast<int>(PoolId::Brick_1), lane);
    if (engine::Transform* parent = BrickParent()) parent->ReserveChildren(lane);
  }
}

void BrickController::FixedUpdate() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  // While the game is paused the bricks stand still, so no row may be laid on top of the last.
  if (GameController::IsGamePaused()) return;
  // dtSpeace is a distance, not a time, so the gap between rows stays the same while the speed
  // changes. With space + brickLength = 1 and a speed of 2, a row is due about every half second.
  dtSpeace += config->brickSpeed * engine::Time::deltaTime();
  GetBrickSpeed();
  // The distance goes on growing while the state is not Fighting, so after a long enough wait the
  // first row comes on the next step.
  if (dtSpeace >= space + brickLength && state == StageState::Fighting) {
    dtSpeace = 0.0f;
    PrepareOneRowBrick();
  }
}

// Steers the shared speed by the z of the parent's first child: below midZ it speeds up, above
// midZ it slows down, and an empty lane runs at full speed. The limits are tested before the
// change, so the speed can pass them by up to one step.
void BrickController::GetBrickSpeed() {
  GameConfig* config = GameConfig::Instance();
  engine::Transform* parent = BrickParent();
  if (!config || !parent) return;
  // The tutorial's first steps hold the bricks still: no speeding up while it does.
  if (GuideManager::HasInstance() && GuideManager::Instance().HoldsBricks()) return;
  if (parent->childCount() == 0) {
    config->brickSpeed = config->brickSpeedMax;
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float z = parent->GetChild(0)->position().z;
  if (z < midZ && config->brickSpeed < config->brickSpeedMax) {
    config->brickSpeed += dt * config->brickAddDt;
  } else if (z > midZ && config->brickSpeed > config->brickSpeedMini) {
    config->brickSpeed -= dt * config->brickReduceDt;
  }
}

// Spends n cells on random picks, two for a USD brick and one for a normal one. With n = 5 and two
// USD picks, 5 goes to 3 and then 1, the last cell becomes a normal brick, and the result is 3
// with usdCount 2. PlaceRow is given these counts and draws the positions itself.
int BrickController::ComposeRow(int n, std::array<BrickType, kSlots>& row, int& usdCount) const {
  const int level = Data().GetLevel();
  int count = 0;
  usdCount = 0;
  do {
    if (count == kSlots) break;  // at most one entry per cell; cannot happen with n ≤ 8
    if (BrickConfig::Instance().BrickWeightByCoins(level, spawnStage) == BrickType::USD_2) {
      row[static_cast<size_t>(count++)] = BrickType::USD_2;
      n -= 2;
      ++usdCount;
    } else {
      row[static_cast<size_t>(count++)] = BrickType::Normal_1;
      n -= 1;
    }
    // A single cell left over cannot hold a USD brick, so it becomes a normal one without another
    // draw.
    if (n == 1) {
      if (count < kSlots) row[static_cast<size_t>(count++)] = BrickType::Normal_1;
      break;
    }
  } while (n > 0);
  return count;
}

// Counts a brick when its cell is chosen, under the stage being laid; StageBrickReduce takes it
// off again when the brick is destroyed. The range test guards the array index.
void BrickController::CountBrick(int stg) {
  if (stg >= 1 && stg <= 5) stageBrickCount[static_cast<size_t>(stg - 1)] += 1;
}

// Collects the left cell of every free neighbouring pair and draws one of them. In a row 0 0 1 0 0
// 0 1 0 the candidates are 0, 3 and 4. Without a candidate neither the count nor the USD budget
// changes.
bool BrickController::GetAvaliableUsdIndex(std::array<int, kSlots>& slots) {
  std::array<int, kSlots> free{};
  int n = 0;
  for (int i = 0; i + 1 < kSlots; ++i) {
    if (slots[static_cast<size_t>(i)] == 0 && slots[static_cast<size_t>(i + 1)] == 0) free[static_cast<size_t>(n++)] = i;
  }
  if (n == 0) return false;
  const int i = free[static_cast<size_t>(engine::Random::RangeInt(0, n))];
  slots[static_cast<size_t>(i)] = slots[static_cast<size_t>(i + 1)] = 2;
  CountBrick(spawnStage);
  maxUsd -= 1;
  return true;
}

// Draws one of the free cells; a full row returns false and counts nothing.
bool BrickController::GetAvaliableNormal(std::array<int, kSlots>& slots) {
  std::array<int, kSlots> free{};
  int n = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[static_cast<size_t>(i)] == 0) free[static_cast<size_t>(n++)] = i;
  }
  if (n == 0) return false;
  slots[static_cast<size_t>(free[static_cast<size_t>(engine::Random::RangeInt(0, n))])] = 1;
  CountBrick(spawnStage);
  return true;
}

void BrickController::PlaceRow(int count, int usdCount, std::array<int, kSlots>& slots) {
  slots.fill(0);
  // A USD brick without a free pair or without budget is left out, not replaced.
  for (int i = 0; i < usdCount && maxUsd > 0; ++i) GetAvaliableUsdIndex(slots);
  for (int i = 0; i < count - usdCount; ++i) GetAvaliableNormal(slots);
}

void BrickController::PrepareOneRowBrick() {
  const int rows = LevelConfig::Instance().GetBrickRowByLevel();
  // Reached one call after the last row. With 3 rows, calls one to three lay them and the fourth
  // begins the wait, refills the USD budget and leaves it to StageOverJudge to start the next
  // stage's rows.
  if (currentStageRow >= rows) {
    state = StageState::Wait;
    maxUsd = LevelConfig::Instance().GetMaxUsdByLevel(Data().GetLevel());
    StartCoroutine(StageOverJudge());
    return;
  }
  // The boss stage has no rows.
  if (spawnStage == 5) return;
  currentStageRow += 1;
  // The upper bound is exclusive, hence the + 1, so that rMax itself can be drawn.
  const int n = engine::Random::RangeInt(rMin, rMax + 1);
  std::array<BrickType, kSlots> row{};
  int usdCount = 0;
  const int count = ComposeRow(n, row, usdCount);
  std::array<int, kSlots> slots{};
  PlaceRow(count, usdCount, slots);
  if (Data().GetLevel() == 1 && currentStageRow == 1) Platform::EventTrigger(fmt::format("Lv_start_1_{}", spawnStage));
  CreatOneRowBrick(currentStageRow, slots);
  if (currentStageRow == rows) {
    // Raised as soon as the last row is laid, while its bricks still live, because StageCleared
    // ignores a stage that is not below spawnStage. The row's bricks were created before this and
    // keep the old stage number. After stage 2's last row spawnStage is 3, so index 3 - 2 = 1
    // holds stage 2's count.
    spawnStage += 1;
    // A last row left empty (USD picks without budget) after every other brick of its stage was
    // destroyed would never bring the count back to zero again.
    if (stageBrickCount[static_cast<size_t>(spawnStage - 2)] == 0) StageCleared(spawnStage - 1);
  }
}

// Coins take precedence over tokens; a head with neither returns false and leaves type as it was.
bool BrickController::HeadEliteType(BrickType& type) const {
  if (eliteList.empty()) return false;
  const EliteModel& head = eliteList.front();
  if (head.coins > 0.0f) {
    type = BrickType::Elite_1;
    return true;
  }
  if (head.tokens > 0.0f) {
    type = BrickType::Elite_2;
    return true;
  }
  return false;
}

// ---- the elite queue ----

void BrickController::LoadElite() {
  std::vector<EliteModel> saved = engine::SaveStore::GetList<EliteModel>(kEliteKey, {});
  eliteList.clear();
  for (EliteModel& elite : saved) {
    // Health is stored as text. What cannot be parsed or is not above zero is dropped, and the
    // rest is written back in the number's own form.
    auto health = engine::BigInteger::TryParse(elite.health);
    if (!health || *health <= 0) {
      engine::Log::Warn("{}: a saved elite with health \"{}\" cannot fight; it is dropped", kEliteKey, elite.health);
      continue;
    }
    elite.health = health->ToString();
    eliteList.push_back(std::move(elite));
  }
  // A saved elite comes back without its announcement, once the scene has settled.
  engine::Ref<BrickController> self(this);
  engine::Tweens::DelayedCall(
      0.5f,
      [self] {
        if (self) self->CanSpawneLite(false);
      },
      true);
}

void BrickController::SaveElite() const { engine::SaveStore::SetList(kEliteKey, eliteList); }

// The new elite joins the back of the queue, but the one that may come out now is the head, so an
// earlier elite goes first.
void BrickController::PushOneEliteBrick(const EliteModel& elite) {
  eliteList.push_back(elite);
  engine::Log::Info("Elite of merge level {} queued ({} waiting)", elite.level, eliteList.size());
  CanSpawneLite(true);
}

void BrickController::PushEliteOfMergeLevel(int mergeLevel) {
  if (EliteConfig::GetIndexByLevel(mergeLevel) < 0) return;
  PushOneEliteBrick(EliteConfig::GetModelByIndex(mergeLevel));
}

// The gate for the queue: nothing comes while an elite is fighting or announced, or during the
// boss stage. Elites pushed in the meantime stay in the list.
void BrickController::CanSpawneLite(bool showTips) {
  if (!eliteFight && !eliteList.empty() && stage != 5) CreateOneEliteBrick(showTips);
}

void BrickController::CreateOneEliteBrick(bool showTips) {
  if (eliteList.empty()) return;
  const EliteModel& head = eliteList.front();
  const BrickType type = head.GetType();
  const std::string prize = type == BrickType::Elite_1
                                ? fmt::format("${}", head.coins)
                                : GameTools::StringFormatShort(fmt::format("{:.0f}", head.tokens), 2);
  // Held from the announcement on, so a second level-up meanwhile does not announce again.
  eliteFight = true;
  // Remembered before the panel opens, so if the boss arrives while the announcement is up, the
  // number no longer matches and EliteArrive does nothing.
  const uint32_t generation = eliteGeneration_;
  if (showTips && HasPanel("EliteComingPanel")) {
    engine::Ref<BrickController> self(this);
    ShowPanel("EliteComingPanel", PanelArgs::Of(static_cast<int>(type), prize, ED_Void([self, generation] {
                if (self) self->EliteArrive(generation);
              })));
    return;
  }
  EliteArrive(generation);
}

// Takes the elite from its pool inactive, plays the arrival effect and lets it spawn 0.2 seconds
// later. The head stays in the queue for the whole fight and is removed by PopOneElite.
void BrickController::EliteArrive(uint32_t generation) {
  // Sent back by the boss (or destroyed) since this arrival was set off: it is not this one's turn.
  if (generation != eliteGeneration_ || eliteList.empty() || stage == 5) return;
  GameFactory* factory = Factory();
  engine::Transform* parent = EliteParent();
  const BrickType type = eliteList.front().GetType();
  const int pool = BrickType2PooID(type);
  engine::GameObject* object = factory && parent ? factory->Get(pool, false) : nullptr;
  EliteBrickAttr* elite = object ? object->GetComponent<EliteBrickAttr>() : nullptr;
  if (!elite) {
    engine::Log::Error("Elite pool {} gave no elite brick", pool);
    if (object && factory) factory->Reclaim(pool, object);
    // Released so that a later push can try again; the elite itself is still at the head of the
    // queue.
    eliteFight = false;
    return;
  }
  eliteFight = true;
  object->SetActive(false);
  object->transform().SetParent(parent, true);
  if (FightEffectController* fx = FightEffectController::Instance()) fx->CreateOneEliteAni(type, EliteBrickAttr::kArrival);
  engine::Ref<BrickController> self(this);
  engine::Ref<EliteBrickAttr> held(elite);
  // The world may have changed during the delay. If the controller is gone, the queue is empty or
  // the generation has moved on, the inactive elite goes back to its pool instead of spawning.
  Invoke(fmt::format("EliteArrive{}", generation), [self, held, generation, type, pool] {
    if (!held) return;
    if (!self || generation != self->eliteGeneration_ || self->eliteList.empty()) {
      if (GameFactory* f = Factory()) f->Reclaim(pool, &held->gameObject());
      return;
    }
    const EliteModel& head = self->eliteList.front();
    // PushOneEliteBrick does not check the health text as LoadElite does, so text that is no
    // number falls back to 1 here.
    const engine::BigInteger health = engine::BigInteger::TryParse(head.health).value_or(engine::BigInteger(1));
    held->Spawn(health, type, type == BrickType::Elite_1 ? head.coins : head.tokens);
  }, 0.2f);
}

// eliteFight must be cleared before CanSpawneLite, which refuses while it is set. The new
// generation voids any arrival still pending for the old head, and the next elite comes without an
// announcement.
void BrickController::PopOneElite() {
  if (eliteList.empty()) return;
  eliteList.erase(eliteList.begin());
  eliteFight = false;
  ++eliteGeneration_;
  CanSpawneLite(false);
}

// Keeps the head's remaining health current, so SaveElite stores it and an elite sent back by the
// boss returns with its damage.
void BrickController::HitByBulleteElite(const engine::BigInteger& h) {
  if (!eliteList.empty()) eliteList.front().health = h.ToString();
}

void BrickController::BreakFieldElites() {
  engine::Transform* parent = EliteParent();
  if (!parent) return;
  // A copy: going back to its pool takes an elite out of this list.
  const std::vector<engine::Transform*> children = parent->children();
  for (engine::Transform* child : children) {
    EliteBrickAttr* elite = child->gameObject().GetComponent<EliteBrickAttr>();
    // An inactive elite is still waiting for its delayed spawn. That call sees the changed
    // generation and returns it to the pool, so taking it here as well would return it twice.
    if (elite && child->gameObject().activeSelf()) elite->BreakAndReclaim(false);
  }
}

// Cell codes are 1 for a normal brick, 2 for a USD brick and 3 for the queue's head elite. The
// last two cover a pair of cells, so the extra step skips the second half: 2 2 1 0 gives a USD
// brick at 0 and a normal one at 2.
void BrickController::CreatOneRowBrick(int, const std::array<int, kSlots>& slots) {
  for (int i = 0; i < kSlots; ++i) {
    switch (slots[static_cast<size_t>(i)]) {
      case 1:
        CreatOneBrickByIndex(BrickType::Normal_1, i);
        break;
      case 2:
        CreatOneBrickByIndex(BrickType::USD_2, i);
        ++i;
        break;
      case 3: {
        BrickType elite = BrickType::Elite_1;
        if (HeadEliteType(elite)) CreatOneBrickByIndex(elite, i);
        ++i;
        break;
      }
      default:
        break;
    }
  }
}

BrickAttr* BrickController::CreatOneBrickByIndex(BrickType type, int index) {
  GameFactory* factory = Factory();
  engine::Transform* parent = BrickParent();
  if (!factory || !parent) return nullptr;
  engine::GameObject* object = factory->Get(BrickType2PooID(type), true);
  BrickAttr* brick = object ? object->GetComponent<BrickAttr>() : nullptr;
  if (!brick) {
    engine::Log::Error("Brick pool {} gave no brick", BrickType2PooID(type));
    return nullptr;
  }
  // A brick two cells wide is centred between them, half a cell further on. With startX = 3.5 and
  // space + brickLength = 1, index 2 puts a normal brick at x = 1.5 and a USD brick at x = 1.
  float a = 0.0f;
  switch (type) {
    case BrickType::Normal_1:
    case BrickType::Normal_2: a = static_cast<float>(index); break;
    case BrickType::USD_2:
    case BrickType::Elite_1:
    case BrickType::Elite_2: a = static_cast<float>(index) + 0.5f; break;
    default: break;
  }
  const float x = type == BrickType::Boss ? startX : startX - (space + brickLength) * a;
  object->transform().SetParent(parent, true);
  object->transform().SetPosition({x, object->transform().position().y, startZ});
  // The type comes before SetHealth, which derives health and score from it. StartMove gives the
  // brick the same stage that CountBrick counted it under.
  brick->SetBrickType(type);
  brick->StartMove(0, spawnStage);
  brick->SetHealth(LevelConfig::Instance().GetHealthByLevelAndStage(Data().GetLevel(), spawnStage));
  return brick;
}

void BrickController::CreatOneBossBrick() {
  // Index 4 is stage 5. A boss already counted blocks a second one, and the count is set only once
  // a boss has really been created.
  if (stageBrickCount[4] > 0) return;
  GameFactory* factory = Factory();
  engine::Transform* parent = BrickParent();
  if (!factory || !parent) return;
  engine::GameObject* object = factory->Get(static_cast<int>(PoolId::Brick_Boss), true);
  BrickAttr* boss = object ? object->GetComponent<BrickAttr>() : nullptr;
  if (!boss) {
    engine::Log::Error("Brick pool {} gave no boss", static_cast<int>(PoolId::Brick_Boss));
    return;
  }
  object->transform().SetParent(parent, true);
  object->transform().SetPosition({0.0f, object->transform().position().y, startZ});
  boss->SetBrickType(BrickType::Boss);
  boss->StartMove(0, 5);
  boss->SetHealth(LevelConfig::Instance().GetBossHealthByLevel(Data().GetLevel()));
  stageBrickCount[4] = 1;
}

// Called for bricks destroyed by bullets; swept ones do not report. A stage above 5 or equal to 0
// still adds to the destroyed total but touches no stage count.
void BrickController::StageBrickReduce(int stg) {
  if (stg < 0) return;
  Data().AddDieCubes(1, false);
  if (stg < 1 || stg > 5) return;
  int& count = stageBrickCount[static_cast<size_t>(stg - 1)];
  // A brick of a stage already swept was not counted: it clears nothing.
  if (count <= 0) return;
  count -= 1;
  if (count > 0) return;
  StageCleared(stg);
}

void BrickController::StageCleared(int stg) {
  const int level = Data().GetLevel();
  if (level == 1) Platform::EventTrigger(fmt::format("Lv_pass_1_{}", stg));
  // Beating the boss starts the cycle over: both stage numbers return to 1, and the row counter
  // and state are reset here because StageOverJudge does not do it while spawnStage is 5.
  if (stg == 5) {
    engine::Log::Info("Level {}: the boss is beaten", level);
    HidePanel("BossComingPanel");
    HidePanel("StageRewardPanel");
    stage = spawnStage = 1;
    ShowPanel("BossSuccessPanel", PanelArgs::Of(level));
    ClearStageCount();
    currentStageRow = 0;
    state = StageState::Fighting;
    Data().SetStage(1, false);
    UpdateLevelUI(StageState::Fighting);
    return;
  }
  // If two of stage 3's five rows are laid and all their bricks are gone, the count is zero but
  // spawnStage is still 3, so nothing is cleared yet.
  if (stg >= spawnStage) return;  // later rows of this stage raise the count again
  stage = stg + 1;
  engine::Log::Info("Level {}: stage {} cleared", level, stg);
  if (!LevelRecord::LevelStageHaveReward(level, stg)) {
    LevelRecord::LevelStageGetReward(level, stg);
    ShowPanel("StageRewardPanel", PanelArgs::Of(level, stg));
  }
  Data().SetStage(stage, false);
  UpdateLevelUI(StageState::Fighting);
  // The row counter is the next stage's, which may be on its way already: it starts again only after
  // the wait at the end of that stage's rows, so each stage lays exactly its table's rows.
  if (stage == 5) {
    if (level == 1) Platform::EventTrigger("Lv_start_1_5");
    engine::Log::Info("Level {}: the boss comes", level);
    CreatOneBossBrick();
    ShowPanel("BossComingPanel", PanelArgs::Of(AnimationType::None));
    // The elite on the field goes back to wait at the head of the queue with the health it has left.
    eliteFight = false;
    // Raised at once, ahead of the delayed sweep, so that a pending arrival is void from this
    // moment. With stage now 5, CanSpawneLite keeps the queue back although eliteFight is clear.
    ++eliteGeneration_;
    engine::Ref<BrickController> self(this);
    engine::Tweens::DelayedCall(
        0.01f,
        [self] {
          if (self) self->BreakFieldElites();
        },
        true);
  }
}

engine::Routine BrickController::StageOverJudge() {
  co_await engine::Wait(static_cast<float>(stageDtTime));
  // The state is tested again because a failure during the wait may have changed it. With the boss
  // next, it stays in Wait and no rows are laid.
  if (state == StageState::Wait && spawnStage != 5) {
    currentStageRow = 0;
    state = StageState::Fighting;
  }
}

// A failure in stages 1 to 4 repeats that stage; any other value is treated as the boss, falls
// back to laying stage 4 and opens the failure panel. A call while the state is Failed only resets
// the speed.
void BrickController::StageFaild(int failed) {
  if (state == StageState::Wait || state == StageState::Fighting) {
    // Swept bricks leave through BreakAndReclaim without reporting, so their counts would never
    // come down by themselves.
    ResetStageBrickCount();
    const int level = Data().GetLevel();
    LevelRecord::PlayLevelStage(level, failed);
    if (level == 1) Platform::EventTrigger(fmt::format("Lv_fail_1_{}", failed));
    engine::Log::Info("Level {}: stage {} failed; the field is swept", level, failed);
    if (failed >= 1 && failed <= 4) {
      spawnStage = failed;
      // Stops FixedUpdate from laying rows until the sweep's timer sets Fighting again.
      state = StageState::Failed;
      ReclaimAllBrick();
    } else {
      spawnStage = 4;
      Data().SetStage(4, false);
      UpdateLevelUI(StageState::Fighting);
      ReclaimAllBrick();
      bool first = false;
      // The stored flag makes first true for the first boss failure and false for later ones,
      // across restarts too.
      if (engine::PlayerPrefs::GetInt("isFirstBoss", 0) <= 0) {
        engine::PlayerPrefs::SetInt("isFirstBoss", 1);
        first = true;
      }
      ShowPanel("LevelFailedPanel", PanelArgs::Of(first));
      Platform::EventTrigger(fmt::format("Lv_fail_{}", level));
    }
  }
  if (GameConfig* config = GameConfig::Instance()) config->brickSpeed = config->brickSpeedMax;
}

// Each brick is removed by a delayed call, because returning one to its pool changes the child
// list this loop is walking.
void BrickController::ReclaimAllBrick() {
  LMSound2D::PlayEffectOneShot(AudioID::brick_reclaim, 1.0f);
  if (engine::Transform* parent = BrickParent()) {
    for (engine::Transform* child : parent->children()) {
      BrickAttr* brick = child->gameObject().GetComponent<BrickAttr>();
      if (!brick) continue;
      engine::Ref<BrickAttr> held(brick);
      engine::Ref<engine::Transform> from(parent);
      engine::Tweens::DelayedCall(
          0.01f,
          [held, from] {
            // A brick destroyed by a bullet in the meantime is already back in its pool.
            if (held && from && held->transform().parent() == from.get() && held->gameObject().activeSelf())
              held->BreakAndReclaim(false);
          },
          true);
    }
  }
  engine::Ref<BrickController> self(this);
  // Later than the 0.01 second removals, so the lane is cleared before rows start again from the
  // first.
  engine::Tweens::DelayedCall(
      0.2f,
      [self] {
        if (!self) return;
        self->currentStageRow = 0;
        self->state = StageState::Fighting;
      },
      true);
}

// The registered fields are layout and pacing values; running state such as stage or
// currentStageRow is left out. space + brickLength serves both as the distance between rows and as
// the width of a cell, so changing either one moves both.
void BrickController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<BrickController>("BrickController")
      .Field("space", &BrickController::space)
      .Field("startX", &BrickController::startX)
      .Field("startZ", &BrickController::startZ)
      .Field("brickLength", &BrickController::brickLength)
      .Field("rMin", &BrickController::rMin)
      .Field("rMax", &BrickController::rMax)
      .Field("stageDtTime", &BrickController::stageDtTime)
      .Field("midZ", &BrickController::midZ);
}
