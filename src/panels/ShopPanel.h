#pragma once
// The tank shop: every level with its picture, rate of fire, damage and price, bought for points or
// taken for a video where the store offers it. The list is built once; each row redraws itself when
// the store announces a change to its level (or to all of them).
#include <vector>

#include "events/ActionDo.h"
#include "events/EventCenter.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ShopPanel;

class ShopItemController : public engine::Behaviour {
 public:
  const TankDataModel* tank = nullptr;
  engine::Ref<engine::Image> tank_icon;
  engine::Ref<engine::Text> tank_name, tank_level, rate, atk, price;
  engine::Ref<engine::GameObject> tank_lock;
  engine::Ref<engine::Button> ads, buy, locked;

  void SetContent(const TankDataModel& data);
  void UpdateUI(int level);
  void OnClickBuy();
  void OnClickAds();

  static void RegisterType();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<ShopPanel> shop_;  // the panel it listens to
};

class ShopPanel : public UIPanelBase {
 public:
  static constexpr int kRows = 60;
  static constexpr float kRowHeight = 186.0f;

  engine::Ref<engine::RectTransform> Scoroll;  // the list content
  bool setupUI = false;
  std::vector<LM::ActionDo::EventCallback<int>> block;  // the rows' redraws

  void RegisteredRefreshUIEvent(const LM::ActionDo::EventCallback<int>& action);
  void RemoveRefreshUIEvent(const LM::ActionDo::EventCallback<int>& action);
  // Redraws the row of that level, every row for −1.
  void RefreshItem(int level);
  void ShowUI(const PanelArgs& args) override;

  // The rows in level order, once built.
  const std::vector<engine::Ref<ShopItemController>>& Items() const { return items_; }

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  void SetupList();
  void ScrollToMergeLevel();
  std::vector<engine::Ref<ShopItemController>> items_;
  LM::Subscription refresh_;
};
