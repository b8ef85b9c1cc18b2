#pragma once
// The currency bar at the top of the screen. Its counters roll by themselves; the panel carries
// rewards into the bar: coins, chips, a key or gems fly from a launch area to their counter, and the
// caller's `finish` runs once, when the first of them lands — or at once when the game is left
// before that, so a reward in the air is saved with the rest.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/SingletonBase.h"
#include "ui/UIPanelBase.h"

enum class BalanceType : int { CHIP = 0, COIN = 1, SCORE = 2 };

class BalancePanel : public MonoSingleton<BalancePanel, UIPanelBase> {
 public:
  using Finish = std::function<void()>;

  // Anchors inside the bar (scene data): where items land and the areas they start from.
  engine::Ref<engine::Transform> coin_pos, chip_pos, coin_start_pos, chip_start_pos, safebox_pos, safebox_start_pos,
      gems_pos;

  // Reach the panel when the scene has one; otherwise `finish` runs at once, so a reward that waits
  // for its fly-in is still paid.
  static void CoinFlyIn(Finish finish, int min, int max);
  static void ChipFlyIn(Finish finish, int min, int max);
  static void KeysFlyIn(Finish finish);
  static void GemsFlyIn(int id, Finish finish, int min, int max);

  void ShowGetCoinAnimation(Finish finish, int min, int max);
  void ShowGetChipAnimation(Finish finish, int min, int max);
  void ShowGetKeysAnimation(Finish finish);
  void ShowGetGemsAnimation(int id, Finish finish, int min, int max);

  // True while a reward is still on its way to the bar.
  bool InFlight() const;

  static void RegisterType();

 protected:
  void OnAwake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  struct Flight {
    int pool;
    engine::Transform* start;
    engine::Transform* end;
    float scale;
    glm::ivec2 offsetX, offsetY;  // launch offsets, upper ends excluded
    float flyY;                   // seconds to the counter's height
    float driftX;                 // the first sideways swing
    float homeX;                  // seconds of the final approach, from 0.6 s
    int gemId;                    // 0: keep the item's sprite
  };
  // Launches `count` items; `finish` runs when item 0 lands. Without an item to fly it runs at once.
  void Fly(const Flight& flight, int count, Finish finish);
  glm::vec3 LocalOf(const engine::Transform& anchor) const;
  // Pays every reward still in the air.
  void LandAll();
  // A flight's ticket: its slot and the slot's serial, so a late landing never pays a later flight.
  int Ticket(size_t slot) const;
  void Land(int ticket);

  struct Pending {
    Finish finish;
    unsigned serial = 0;
  };
  std::vector<Pending> flights_;  // slots reused once their finish has run

};
