#pragma once
// The desktop redeem service's cash-out screen, above the game: the cash balance, a button for each
// amount the service offers (grey while the balance is short of it), and the latest requests with
// their state; a pending request has a button that cancels it and brings its cash back.
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "events/EventCenter.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class RedeemPanel : public UIPanelBase {
 public:
  static constexpr int kRows = 5;

  engine::Sprite btnAmount, btnShort;  // an amount the balance covers, and one it does not

  void ShowUI(const PanelArgs& args) override;
  void OnClickAmount(size_t index);
  void OnClickReturn(size_t row);
  void OnClickBack();
  void Refresh();
  // The transaction ids of the history rows, newest first.
  const std::vector<std::string>& shownIds() const { return shown_; }

  static void RegisterType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Row {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> amount, state;
    engine::Ref<engine::Button> cancel;
  };
  void OnCoins(bool, bool) { Refresh(); }
  void OnLanguage() { Refresh(); }

  engine::Ref<engine::Text> balance_;
  engine::Ref<engine::GameObject> empty_;
  engine::Ref<engine::Button> back_;
  std::vector<engine::Ref<engine::Button>> amounts_;
  std::vector<Row> rows_;
  std::vector<std::string> shown_;
  LM::Subscriptions events_;
  bool listening_ = false;
};
