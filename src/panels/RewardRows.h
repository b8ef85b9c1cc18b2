#pragma once
// The reward rows shared by the stage reward and boss success panels: one row per kind (chips, cash,
// keys, gems) under "bg/layout", each with an "amount" text and, for gems, an "spr" image. Paying a
// list fills the rows and credits the save record at once; the fly-ins wait until the panel closes,
// since from the middle of the screen to the currency bar (raised above the panel) they would cross
// the panel's title.
#include <string>
#include <vector>

#include "battle/LevelConfig.h"
#include "engine/core/World.h"
#include "engine/math/BigInteger.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class ChildBinder;

struct RewardRows {
  engine::Ref<engine::GameObject> chips, coins, keys, gems;

  // What is left for the panel to play when it closes.
  bool chipsAni = false;
  bool coinsAni = false;
  bool keyAni = false;
  int gemsAni = -1;
  int gemsCount = 0;

  // The four rows under the panel's "bg/layout".
  void Bind(ChildBinder& panel);
  void HideAll();
  // Pays every entry with an amount above 0, in list order. `scaledChips`: the boss success adds
  // chips scaled and at once; the stage reward adds them unscaled and rolling.
  void Pay(const std::vector<LevelRewardModel>& list, bool scaledChips);
  // Centres the shown rows side by side, so one reward or four sit in the middle.
  void Arrange() const;
  // The fly-ins remembered by Pay.
  void PlayClosingAnimations() const;
};

namespace reward_text {
// Chips are whole numbers; a table amount with a fraction loses it (and says so).
engine::BigInteger Chips(float amount);
std::string Cash(float amount);   // "$1.50"
std::string Count(float amount);  // "X1,200"
std::string F2(float amount);     // "1.50"
// The first text under `row` named "amount", or none.
engine::Text* AmountOf(engine::GameObject* row);
}  // namespace reward_text
