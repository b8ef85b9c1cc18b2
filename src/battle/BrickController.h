#pragma once
// The wave spawner and referee of a level: rows of bricks in eight columns every 3.55 units of
// slide, the sliding speed, the live bricks of each stage, stage clear and failure, and the boss
// after the fourth stage.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "events/EventCenter.h"
#include "runtime/SingletonBase.h"
#include "tables/BattleTypes.h"
#include "tables/EliteConfig.h"

class BrickAttr;

class BrickController : public MonoSingleton<BrickController> {
 public:

  static constexpr int kSlots = 8;

  // Tuning: nothing changes these at run time.
  float space = 0.35f;
  float startX = 12.4f;
  float startZ = -80.0f;
  float brickLength = 3.2f;
  int rMin = 0;
  int rMax = 7;
  int stageDtTime = 5;
  float midZ = -40.0f;

  float dtSpeace = 0.0f;
  int currentStageRow = 0;
  StageState state = StageState::Fighting;
  int stage = 1;
  int spawnStage = 1;
  std::array<int, 5> stageBrickCount{};
  int maxUsd = 0;
  // The elites waiting to cross the field; the head is the one on it or the next to come.
  std::vector<EliteModel> eliteList;
  bool eliteFight = false;  // an elite is on the field or being brought in

  void StageFaild(int stage);
  void StageBrickReduce(int stg);
  static int BrickType2PooID(BrickType type);
  void UpdateLevelUI(StageState state);

  // Steps of the wave, public so the battle can be driven step by step.
  void GetBrickSpeed();
  void PrepareOneRowBrick();
  // Fills `slots` (0 empty, 1 normal, 2 both cells of a USD brick) from a composed row.
  void PlaceRow(int count, int usdCount, std::array<int, kSlots>& slots);
  void CreatOneRowBrick(int row, const std::array<int, kSlots>& slots);
  BrickAttr* CreatOneBrickByIndex(BrickType type, int index);
  void CreatOneBossBrick();
  void ReclaimAllBrick();
  void ClearStageCount() { stageBrickCount.fill(0); }
  void ResetStageBrickCount() { stageBrickCount.fill(0); }
  // Composes one row of about n cells: normal and USD picks; returns how many entries it wrote.
  int ComposeRow(int n, std::array<BrickType, kSlots>& row, int& usdCount) const;

  // The elite queue, saved under "Elite_List" with the health each has left.
  static constexpr const char* kEliteKey = "Elite_List";
  void LoadElite();
  void SaveElite() const;
  void PushOneEliteBrick(const EliteModel& elite);
  // Brings in the head of the queue unless one is already out or the boss fights.
  void CanSpawneLite(bool showTips);
  void CreateOneEliteBrick(bool showTips);
  void PopOneElite();
  void HitByBulleteElite(const engine::BigInteger& h);
  // Queues the elite a merge level brings, if it brings one.
  void PushEliteOfMergeLevel(int mergeLevel);

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine StageOverJudge();
  bool GetAvaliableUsdIndex(std::array<int, kSlots>& slots);
  bool GetAvaliableNormal(std::array<int, kSlots>& slots);
  // The kind of the elite at the head of the queue, when there is one to bring in.
  bool HeadEliteType(BrickType& type) const;
  // Elites on the field go back to wait while the boss fights.
  void BreakFieldElites();
  // The arrival step of the queue head: the burst, then the elite itself 0.2 s later.
  void EliteArrive(uint32_t generation);
  void CountBrick(int stg);
  // The last brick of stage stg is gone (or its last row came out empty after its bricks were gone).
  void StageCleared(int stg);

  // Raised whenever the head leaves the field (destroyed or sent back by the boss), so an arrival
  // that was announced or started before then does not bring a second elite.
  uint32_t eliteGeneration_ = 0;
  LM::Subscriptions events_;
};
