/*
 * Offers the score earned offline and pays it either plain or tripled after a video. Both choices
 * end in Pay, where paid_ lets only the first one through for each showing and the controller's
 * pending offer is cleared.
 */
#include "panels/OfflineRewardPanel.h"

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "net/Platform.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "services/ADManager.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

void OfflineRewardPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(text, "bg/balance/Text");
  ui.Button("bg/ad", [this] { OnClickTriple(); });
  ui.Button("bg/free", [this] { OnClickTake(); });
  ui.Button("bg/back", [this] { OnClickTake(); });
}

void OfflineRewardPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // The same panel object serves later offers, so the mark of the last payment has to go.
  paid_ = false;
  const std::string* amount = args.Get<std::string>(0);
  auto parsed = amount ? engine::BigInteger::TryParse(*amount) : std::nullopt;
  // Zero is accepted as an amount; a missing, unreadable or negative one falls through to the
  // controller's own figure.
  if (parsed && *parsed >= 0) {
    reward = *parsed;
  } else {
    // Pay what the controller holds rather than nothing.
    GameController* gc = GameController::Instance();
    reward = gc ? gc->offline_reward : engine::BigInteger(0);
    engine::Log::Warn("OfflineRewardPanel: \"{}\" is not an amount; offering {}", amount ? *amount : "", reward);
  }
  if (text) text->text = GameTools::StringFormatLong(reward);
}

void OfflineRewardPanel::OnClickTake() {
  if (paid_) return;
  Platform::EventTrigger("Offline_n_reward_get");
  Pay(reward);
}

void OfflineRewardPanel::OnClickTriple() {
  if (paid_) return;
  Platform::EventTrigger("Offline_click_3x");
  // The amount travels with the request; a video that does not complete pays nothing and leaves
  // both choices open.
  const engine::BigInteger tripled = reward * 3;
  engine::Ref<OfflineRewardPanel> self(this);
  ADManager::PlayRewardVideo(ADType::OfflineReward, [tripled, self] {
    if (self) self->Pay(tripled);
  });
}

void OfflineRewardPanel::Pay(const engine::BigInteger& amount) {
  // Checked here as well as in the handlers, since a video may finish after the plain amount was
  // taken.
  if (paid_) return;
  paid_ = true;
  if (GameController* gc = GameController::Instance()) {
    gc->is_offline_reward = false;
    gc->offline_reward = 0;
  }
  Data().AddScore(amount, false, false, false);
  HideSelf(*this);
}

void OfflineRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<OfflineRewardPanel>("OfflineRewardPanel").Inherit<UIPanelBase>();
}
