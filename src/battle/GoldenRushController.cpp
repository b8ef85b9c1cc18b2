/*
 * Runs one gold rush from opening to end, plus the wait between runs. OpenGoldenRush pauses the
 * battle and brings the stage up, StartGame starts the brick coroutine and the repeating volley,
 * and GameEnd undoes both and restarts the wait. The two starts are separate: opened_ guards the
 * stage and playing_ guards the run, so StartGame does nothing before OpenGoldenRush. The moved_
 * slots link the phases: filled on opening, read by each volley and emptied when the tanks go
 * back. Pay and a brick at the end line leave through onReward and onFaild.
 */
#include "battle/GoldenRushController.h"

#include <fmt/format.h>

#include "battle/GoldRushBrickAttr.h"
#include "board/TankController.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "tables/BrickConfig.h"
#include "turret/BulletAttr.h"

namespace {

constexpr float kSpoutPause = 0.05f;
constexpr float kShootRate = 0.2f;
constexpr float kLowDrop = 15.0f;  // the first bricks start this much lower, so the run opens at once

GameObjectCenter* Center() { return GameObjectCenter::Instance(); }

// Null when there is no object center or it has no stage; callers must test the result before use.
engine::Transform* Root() {
  GameObjectCenter* c = Center();
  return c ? c->goldRushRoot.get() : nullptr;
}

engine::Transform* BrickParent() {
  GameObjectCenter* c = Center();
  return c ? c->goldRushBrickParent.get() : nullptr;
}

}  // namespace

void GoldenRushController::OnAwake() {
  // The gold bricks and the end line report to this rush while it lives.
  engine::Ref<GoldenRushController> self(this);
  // The callback holds a Ref instead of a bare this, and tests it on each call, so a brick that
  // pays after the controller is gone does nothing.
  GoldRushBrickAttr::paid = [self](bool isCoin, float amount) {
    if (self) self->AddReward(isCoin, amount);
  };
  GoldRushHitTrigger::reached = [self] {
    if (self) self->FaildTrigger();
  };
}

void GoldenRushController::Start() {
  // Sets the first wait before the coroutine starts, so the first tick already has a full value to
  // count down.
  AddleftTime();
  StartCoroutine(Cooldown());
}

engine::Routine GoldenRushController::Cooldown() {
  while (true) {
    // Counts real seconds, so the wait does not depend on the game's own clock while a rush has
    // the battle paused.
    co_await engine::WaitRealtime(1.0f);
    UpdateTime();
  }
}

void GoldenRushController::UpdateTime() {
  // Stops at zero and sends no further events from there. A wait of 120 gives 120 events, the last
  // one carrying 0.
  if (leftTime <= 0) return;
  --leftTime;
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gUpdateGoldRushTime, leftTime);
}

void GoldenRushController::AddleftTime() {
  // StartGame raises this count, so GameEnd already sees the run just played: 120 seconds before
  // any run, 180 after the first, 300 after each later one.
  const int played = Data().GoldRushTimes();
  leftTime = played <= 0 ? 120 : (played == 1 ? 180 : 300);
  // The HUD shows the new wait at once, not a second later, so a button that was ready is not
  // left tappable meanwhile.
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gUpdateGoldRushTime, leftTime);
}

void GoldenRushController::OpenGoldenRush() {
  engine::Transform* root = Root();
  // A second call while the rush is open returns quietly; only a missing stage is logged. Nothing
  // has been changed at this point, so the battle goes on as before.
  if (opened_ || !root) {
    if (!root) engine::Log::Error("Gold rush: the scene has no gold rush stage");
    return;
  }
  opened_ = true;
  // Opening does not start play. Bricks and volleys wait for StartGame, which tests this flag.
  playing_ = false;
  root->gameObject().SetActive(true);
  GameController::PauseGame();
  RecoverBullets();
  if (GameObjectCenter* c = Center()) c->SetCamera2GoldRush();
  HidePanel("MenuPanel");
  HidePanel("BalancePanel");
  if (HasPanel("GuidePanel")) HidePanel("GuidePanel");
  if (bottomBar) bottomBar->SetActive(false);
  ShowPanel("GoldRushPanel");
  MoveTanksToStage();
}

void GoldenRushController::MoveTanksToStage() {
  TankController* board = TankController::Instance();
  engine::Transform* root = Root();
  if (!board || !root) return;
  for (int i = 0; i < kBattleCells; ++i) {
    MovedTank& slot = moved_[static_cast<size_t>(i)];
    // Clears what an earlier run left, so a cell without a fighting tank now has an empty slot
    // that StartShoot and ReturnTanks skip.
    slot.tank.Reset();
    engine::GameObject* object = board->mTanks[static_cast<size_t>(i)].get();
    TankAttr* tank = object ? object->GetComponent<TankAttr>() : nullptr;
    if (!tank || tank->GetTankState() != TankState::Fighting) continue;
    engine::Transform* platform = root->Find(fmt::format("plantform/battery/plantform{}", i));
    if (!platform) {
      engine::Log::Error("Gold rush: no platform {} on the stage", i);
      // A tank without a platform stays in its cell with its slot empty, so it takes no part in
      // the volleys and is not moved on return.
      continue;
    }
    slot.tank.Reset(tank);
    // Must be read before the tank changes parent; ReturnTanks puts this rotation back once the
    // tank is in its cell again.
    slot.rotation = tank->transform().localRotation();
    tank->goldRushTime = true;
    tank->transform().SetParent(platform, false);
    tank->transform().SetLocalPosition(glm::vec3(0.0f));
  }
}

void GoldenRushController::ReturnTanks() {
  TankController* board = TankController::Instance();
  for (int i = 0; i < kBattleCells; ++i) {
    MovedTank& slot = moved_[static_cast<size_t>(i)];
    TankAttr* tank = slot.tank.get();
    // The slot is emptied first, so a second call finds nothing to return and no volley can use
    // the tank any more.
    slot.tank.Reset();
    if (!tank) continue;
    tank->goldRushTime = false;
    tank->StopHandAim();
    tank->roateEnable = false;
    // The conditional yields a temporary list, which the const reference keeps alive for the loop
    // body. Without a board the list is empty and no cell is found.
    const auto& cells = board ? board->GetBatterys() : std::vector<engine::Ref<engine::Transform>>{};
    engine::Transform* cell = static_cast<size_t>(i) < cells.size() ? cells[static_cast<size_t>(i)].get() : nullptr;
    if (!cell) continue;
    tank->transform().SetParent(cell, false);
    tank->transform().SetLocalPosition(glm::vec3(0.0f));
    tank->transform().SetLocalRotation(slot.rotation);
  }
}

void GoldenRushController::RecoverBullets() {
  GameObjectCenter* c = Center();
  engine::Transform* bullets = c ? c->bulletParent.get() : nullptr;
  if (!bullets) return;
  // Walks from the last child down, so a bullet leaving the parent on recovery does not shift the
  // ones still to be visited.
  for (int i = bullets->childCount() - 1; i >= 0; --i) {
    if (BulletAttr* b = bullets->GetChild(i)->gameObject().GetComponent<BulletAttr>()) b->Recover();
  }
}

void GoldenRushController::StartGame() {
  if (!opened_ || playing_) return;
  playing_ = true;
  // Back to zero so that CreateBrick gives this run its low first bricks too.
  brickCount = 0;
  spout_ = StartCoroutine(Spout());
  // Removes an earlier timer of that name, so two can never run together and spend the firing
  // credit twice as fast.
  CancelInvoke("StartShoot");
  InvokeRepeating("StartShoot", [this] { StartShoot(); }, 0.0f, kShootRate);
  // Counted at the start of play, so a rush opened and closed without playing does not lengthen
  // the next wait.
  Data().AddGoldRushTimes(1);
}

engine::Routine GoldenRushController::Spout() {
  while (true) {
    co_await engine::Wait(kSpoutPause);
    CreateBrick();
    // Goes up after the spawn, so the first call of CreateBrick sees 0, the second 2, and so on.
    brickCount += 2;
  }
}

void GoldenRushController::CreateBrick() {
  engine::Transform* root = Root();
  engine::Transform* parent = BrickParent();
  engine::Transform* cube = root ? root->Find("Cube") : nullptr;
  GameController* gc = GameController::Instance();
  GameFactory* factory = gc ? gc->gameFactory.get() : nullptr;
  if (!cube || !parent || !factory) return;
  const glm::vec3 base = cube->position();
  const int tp = BrickConfig::Instance().GoldRushBrick();
  const PoolId pool = tp == 2 ? PoolId::Brick_goldrush_chip : PoolId::Brick_goldrush_coin;
  engine::GameObject* brick = factory->Get(static_cast<int>(pool), false);
  if (!brick) return;
  brick->transform().SetParent(parent, false);
  const float a = static_cast<float>(engine::Random::RangeInt(-6, 6));
  // The count is 0, 2, 4, 6, 8 and 10 for the first six calls, which start 15 lower; the seventh
  // sees 12 and starts at the cube's own height.
  const float y = brickCount > 10 ? base.y : base.y - kLowDrop;
  brick->transform().SetPosition({base.x + a, y, base.z});
  brick->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  brick->SetActive(true);
  // A pooled brick may still carry the speed of its last fall, so it starts from rest.
  if (auto* body = brick->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  if (auto* attr = brick->GetComponent<GoldRushBrickAttr>()) {
    // The pool is noted on the brick before Init, and must be the one it was taken from: type 2 is
    // a chip, any other a coin.
    attr->poolId = pool;
    attr->Init(tp);
  }
}

void GoldenRushController::StartShoot() {
  // Credit is tested before it is spent, so it may end slightly below zero. From 1.2, seven
  // volleys at 0.18 leave -0.06 and firing stops; one tap then adds 0.3, giving 0.24, enough for
  // two more volleys. The cost is per volley, however many tanks fire.
  if (shootStateTime <= 0.0f) return;
  shootStateTime -= kVolleyCost;
  for (MovedTank& slot : moved_) {
    TankAttr* tank = slot.tank.get();
    if (!tank || tank->GetTankState() != TankState::Fighting) continue;
    tank->GoldAim(FindOneBrick(tank->transform().position()));
    tank->Shoot(true);
  }
}

// Picks the nearest moving brick by squared distance, which orders bricks as the true distance
// would without a square root. If none moves, the first active brick not yet reclaimed is used,
// and with no brick at all the caller's own position comes back. With moving bricks at squared
// distances 9 and 4, the second is chosen.
glm::vec3 GoldenRushController::FindOneBrick(const glm::vec3& pos) const {
  engine::Transform* parent = BrickParent();
  if (!parent) return pos;
  engine::Transform* first = nullptr;
  engine::Transform* nearest = nullptr;
  float best = 0.0f;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    const auto* brick = child->gameObject().GetComponent<GoldRushBrickAttr>();
    if (!child->gameObject().activeSelf() || !brick || brick->recliam) continue;
    if (!first) first = child;
    if (!brick->move) continue;
    const glm::vec3 d = child->position() - pos;
    const float dist = glm::dot(d, d);
    if (!nearest || dist <= best) {  // on a tie the later brick wins
      nearest = child;
      best = dist;
    }
  }
  if (nearest) return nearest->position();
  return first ? first->position() : pos;
}

void GoldenRushController::AddReward(bool isCoin, float amount) {
  if (onReward) onReward(isCoin, amount);
}

void GoldenRushController::FaildTrigger() {
  // Only a run in play ends early; bricks crossing after the end are the sweep's.
  if (!playing_) return;
  // Only reports the event. Stopping the run is left to the listener, through BreakAllBricks or
  // GameEnd.
  if (onFaild) onFaild();
}

void GoldenRushController::StopRun() {
  // Cleared first, so a brick that reaches the end line during the sweep is ignored by
  // FaildTrigger.
  playing_ = false;
  CancelInvoke("StartShoot");
  if (spout_) StopCoroutine(spout_);
  // Emptying the handle makes a repeated stop harmless, as when BreakAllBricks is called first and
  // then again by GameEnd.
  spout_ = {};
}

void GoldenRushController::BreakAllBricks() {
  // The run is over once its bricks are swept: nothing more pours out or is fired at, so the
  // reward shown is the reward paid.
  StopRun();
  engine::Transform* parent = BrickParent();
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    if (auto* brick = parent->GetChild(i)->gameObject().GetComponent<GoldRushBrickAttr>()) brick->BreakAndReclaim();
  }
}

void GoldenRushController::GameEnd() {
  if (!opened_) return;
  // Bricks go first, while the tanks are still on the stage, and this also stops the volleys. Only
  // then are bullets collected and tanks returned, so no shot is fired from a tank back in its
  // cell.
  BreakAllBricks();
  RecoverBullets();
  ReturnTanks();
  opened_ = false;
  AddleftTime();
  GameController::ResumeGame();
  if (GameObjectCenter* c = Center()) c->SetCamera2Normal();
  ShowPanel("MenuPanel");
  ShowPanel("BalancePanel");
  if (bottomBar) bottomBar->SetActive(true);
  HidePanel("GoldRushPanel");
  if (engine::Transform* root = Root()) root->gameObject().SetActive(false);
}

void GoldenRushController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GoldenRushController>("GoldenRushController")
      .Field("shootStateTime", &GoldenRushController::shootStateTime)
      .Field("bottomBar", &GoldenRushController::bottomBar);
}
