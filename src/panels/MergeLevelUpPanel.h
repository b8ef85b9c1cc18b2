#pragma once
// The celebration of a new top merge level: the two merged tanks slide together, fireworks burst,
// the new tank appears and the level's merge reward is paid at once. It also previews the next
// merge level that pays cash, and closing it releases the level's elite into the battle.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "panels/RewardRows.h"
#include "tables/LevelConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Image;
}  // namespace engine

class MergeLevelUpPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Image> icon, icon_ani_1, icon_ani_2;
  engine::Ref<engine::GameObject> particle, nextReward, nextDesc;
  engine::Ref<engine::GameObject> chips, coins, keys;
  engine::Ref<engine::GameObject> nextCoins, nextkeys, nextchips;
  glm::vec3 init1{0.0f}, init2{0.0f};
  ClosingFlights flights;  // the rewards paid, flown when the panel closes
  // The highest merge level whose reward this run has paid: a panel shown twice for one level
  // (an auto-merge racing a drag) must not pay it twice.
  int paidLevel = 0;
  // The merge levels shown since the panel last closed; each releases its elite on close.
  std::vector<int> pendingElites;

  void ShowUI(const PanelArgs& args) override;
  void HideUI() override;
  void OnClickClose();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void PlayMerge(int mergeLevel);
  void PayReward(int mergeLevel);
  void ShowPreview(int mergeLevel);
  // Fills the slots of `list` (chips, cash, keys), hiding the others; pays it when `pay`.
  void FillSlots(const std::vector<LevelRewardModel>& list, engine::GameObject* chipSlot,
                 engine::GameObject* coinSlot, engine::GameObject* keySlot, bool pay);

  engine::Sequence slide_;
};
