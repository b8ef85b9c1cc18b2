#pragma once
// The reward rows shared by the stage reward and boss success panels: one row per kind (chips, cash,
// keys, gems) under "bg/layout", each with an "amount" text and, for gems, an "spr" image. Paying a
// list fills the rows and credits the save record at once; the fly-ins wait until the panel closes.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "tables/LevelConfig.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class ChildBinder;

// Rewards a pop-up credits when it shows and flies to the currency bar as it closes: from the middle of
// the screen to the bar (raised above the panel) they would cross the panel's title.
struct ClosingFlights {
  bool chips = false, coins = false, keys = false;
  int gems = -1;  // the gem id, or -1
  int gemsCount = 0;

  // Launches what was noted, then forgets it.
  void Play();
};

struct RewardRows {
  engine::Ref<engine::GameObject> chips, coins, keys, gems;

  // What is left for the panel to fly when it closes.
  ClosingFlights flights;

  // The four rows under the panel's "bg/layout".
  void Bind(ChildBinder& panel);
  void HideAll();
  // Pays every entry with an amount above 0, in list order. `scaledChips`: the boss success adds
  // chips scaled and at once; the stage reward adds them unscaled and rolling.
  void Pay(const std::vector<LevelRewardModel>& list, bool scaledChips);
  // Centres the shown rows side by side, so one reward or four sit in the middle.
  void Arrange() const;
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
