#pragma once
// The bar below the merge board: quick-buy with the level and price it offers, the shop button and
// its speech bubble, the free-score button, the recycle bin's refund while a tank hangs over it, and
// the three buff buttons with their remaining times.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/EventCenter.h"
#include "runtime/SingletonBase.h"

struct StoreModel;

class BottomBtnController : public MonoSingleton<BottomBtnController> {
 public:

  int buy_level = 1;
  int current_buy_level = 1;

  // Found by path when the object is created.
  engine::Ref<engine::GameObject> recycle, bubbles, score;
  engine::Ref<engine::Text> recycle_t, buy_l, buy_t, bubbles_t;
  engine::Ref<engine::Text> autoMergeLabel, speedUpLabel, doubleScoreLabel;

  // The level quick-buy offers: the best level up to the top buyable one, stepping down while the
  // next level costs at least twice as much.
  static int GetBuyLevel();

  void RefreshFastBuy();
  void RefreshScoreChanged();
  void RefreshTankLocationChanged(bool isRecycle, bool ended, const std::string& price);
  void UpdateBuffTime();
  void MergeLevelUp();
  void NoScoreBuyTank();

  void BuyButtonClick();
  void ShopButtonClick();
  void AutoMergeButtonClick();
  void ScoreButtonClick();
  void SpeedUpButtonClick();
  void DoubleScoreButtonClick();

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowBubble(const char* textId, bool animate);

  bool localised_ = false;
  LM::Subscriptions events_;  // last: ends before the rest of the bar goes
};
