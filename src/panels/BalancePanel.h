#pragma once
// The currency bar. Until its fly-ins are drawn, a fly-in's `finish` runs at once so every reward
// that waits for one is still paid.
#include <functional>

#include "ui/UIPanelBase.h"

class BalancePanel : public UIPanelBase {
 public:
  using Finish = std::function<void()>;
  static BalancePanel* Instance() { return sInstance.get(); }

  // Reaches the panel when the scene has one; otherwise `finish` runs at once.
  static void CoinFlyIn(Finish finish, int min, int max);
  static void ChipFlyIn(Finish finish, int min, int max);

  void ShowGetCoinAnimation(Finish finish, int min, int max);
  void ShowGetChipAnimation(Finish finish, int min, int max);

  static void RegisterType();

 protected:
  void Awake() override { sInstance = this; }

 private:
  static inline engine::Ref<BalancePanel> sInstance;
};
