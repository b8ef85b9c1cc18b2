#pragma once
// The play scene's coordinator: its factories, the start-up prompts, saving on focus loss and quit,
// the offline reward, the 60-second shop challenge, the pause flag and the delayed-call helpers.
#include <functional>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "pool/GameFactory.h"
#include "runtime/SingletonBase.h"

class GameController : public MonoSingleton<GameController> {
 public:

  engine::Ref<GameFactory> gameFactory;
  engine::Ref<GameFactory> gameDestoryFactory;

  int merge_times = 0;
  int buy_times = 0;
  int buy_level = 1;
  bool is_offline_reward = false;
  engine::BigInteger offline_reward;
  bool is_shop_ads = false;
  float last_show_ads_time = 0.0f;
  bool is_show_guide_tip = false;
  bool is_show_spin_in = false;
  bool is_show_check_in = false;
  bool is_show_guide = false;
  bool gamePause = false;

  static void PauseGame();
  static void ResumeGame();
  // The pause flag of the play scene's controller; false while there is none.
  static bool IsGamePaused();
  bool GetShopAdsChallenge() const { return is_shop_ads; }
  void ResetShopAdsChallenge();
  static bool IsShowCombatButton();

  // A routine, for the caller to start on a behaviour of its own, that runs `action` after
  // `delaySeconds` of game time.
  static engine::Routine DelayToInvoke(std::function<void()> action, float delaySeconds);
  // `action` after `delay` seconds of game time, or of real time (it runs even while the game is stopped).
  static void DelayScaledAction(std::function<void()> action, float delay);
  static void DelayUnscaledAction(std::function<void()> action, float delay);

  // What happens when the application goes to the background: the record is saved.
  void SaveOnLeave();
  // What happens when it comes back: the offline reward is computed; one not taken yet stays unless
  // the new one is larger.
  void ComputeOfflineReward();
  void CheckOfflineAndCheckIn();

  static void RegisterType();

 protected:
  void OnAwake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override { SaveOnLeave(); }

 private:
  bool challengeClockStarted_ = false;
  bool offlineRewardAnnounced_ = false;
};
