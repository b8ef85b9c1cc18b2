#pragma once
// The eleven gem colours with their progress, and the exchange of a full colour for cash; and the
// short announcement of the cash won.
#include <array>

#include "engine/core/Routine.h"
#include "engine/resources/Sprite.h"
#include "panels/GemsConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class GemsPanel : public UIPanelBase {
 public:
  static constexpr int kItems = GemsConfig::kLastId - GemsConfig::kFirstId + 1;

  // One row of the list, for gem id index + 10.
  struct Item {
    engine::Ref<engine::Text> process, amount, desc, name, limit;
    engine::Ref<engine::Image> bar, doBg;
    engine::Ref<engine::Animator> doAnimator;
  };

  engine::Ref<engine::Text> gemsCount;
  std::array<Item, kItems> items;
  engine::Sprite normalBg, yellowBg, normalBar, yellowBar;  // set in the scene

  void Refresh();
  // The row of `id` tapped: pays when the colour is full and the merge level high enough.
  void OnClickItem(int id);
  void OnClickRedeem();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
};

class GemsRewardPanel : public UIPanelBase {
 public:
  static constexpr float kShowSeconds = 1.5f;
  engine::Ref<engine::Text> amount;

  // args: the cash won (float).
  void ShowUI(const PanelArgs& args) override;
  void Close();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine CloseLater();
};
