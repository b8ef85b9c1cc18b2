/*
 * Shows and hides a panel, moving it with a push or pop animation picked from pushType. ShowUI
 * activates the object before the push starts; HideUI starts the pop and leaves the deactivation
 * to the pop's completion callback. Between those two moments popping_ is set, so IsOpen stops
 * counting the panel as soon as its hide begins. Back closes nothing itself: it presses a button
 * and lets that button's listeners act.
 */
#include "ui/UIPanelBase.h"

#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Input that matches nothing leaves value as it was, so the caller's default survives. The number
// 2 gives Right; 7 fails the range test and "scale" fails the case-sensitive name test, and both
// end in the warning.
void engine::FieldCodec<PushType>::Read(PushType& value, const nlohmann::json& j, BuildContext& ctx) {
  static constexpr std::pair<std::string_view, PushType> kNames[] = {
      {"None", PushType::None}, {"Scale", PushType::Scale}, {"Right", PushType::Right}, {"Bottom", PushType::Bottom}};
  if (j.is_number_integer()) {
    int n = j.get<int>();
    // The bounds are the first and last enumerators; a new push type has to extend them as well as
    // kNames.
    if (n >= 0 && n <= 3) {
      value = static_cast<PushType>(n);
      return;
    }
  } else if (j.is_string()) {
    for (const auto& [name, type] : kNames) {
      if (j.get_ref<const std::string&>() == name) {
        value = type;
        return;
      }
    }
  }
  engine::Log::Warn("{}: {} is no push type (None, Scale, Right, Bottom); keeping {}", ctx.currentField, j.dump(),
                    static_cast<int>(value));
}

void UIPanelBase::ShowUI(const PanelArgs&) {
  popping_ = false;
  gameObject().SetActive(true);
  ShowAnimation(true, {});
  if (show_top) transform().SetAsLastSibling();
  // Moved after the panel itself, so the currency bar ends up last among its siblings.
  if (show_balance) {
    // findPanel is empty until a manager has set it, and calling an empty std::function throws.
    UIPanelBase* balance = findPanel ? findPanel("BalancePanel") : nullptr;
    if (balance) {
      balance->transform().SetAsLastSibling();
    } else {
      engine::Log::Warn("{} wants the currency bar above it, but there is no BalancePanel", name());
    }
  }
  if (stop_game) engine::Time::SetTimeScale(0.0f);
}

void UIPanelBase::HideUI() {
  engine::Ref<UIPanelBase> self(this);
  // Set before the animation starts, because with PushType::None the callback runs inside
  // ShowAnimation and clears it; set afterwards, it would stay true.
  popping_ = true;
  ShowAnimation(false, [self] {
    // The panel may be gone by the time the pop ends, so the callback holds a Ref and tests it.
    if (!self) return;
    self->popping_ = false;
    self->gameObject().SetActive(false);
  });
  // Restored as the hide begins, not when the pop ends.
  if (stop_game) engine::Time::SetTimeScale(GameConfig::Values().GameTimeScale);
}

// The object stays active while its pop plays, so the active test alone would still report a
// closing panel as open.
bool UIPanelBase::IsOpen() const { return init_hide && gameObject().activeInHierarchy() && !popping_; }

bool UIPanelBase::Back() {
  for (const auto& ref : back_button) {
    engine::Button* button = ref.get();
    if (button && button->isActiveAndEnabled() && button->IsInteractable()) {
      button->onClick.Invoke();
      return true;
    }
  }
  return false;
}

AnimationType UIPanelBase::AnimationFor(PushType type, bool isPush) {
  switch (type) {
    case PushType::Scale: return isPush ? AnimationType::Push_Scale : AnimationType::Pop_Scale;
    case PushType::Right: return isPush ? AnimationType::Push_Right : AnimationType::Pop_Right;
    case PushType::Bottom: return isPush ? AnimationType::Push_Bottom : AnimationType::Pop_Bottom;
    default: return AnimationType::None;
  }
}

void UIPanelBase::ShowAnimation(bool isPush, AnimationController::Complete compelete) {
  // Must come before the switch: the None case assigns no new animation, so an older one would
  // otherwise run on.
  animation_.Kill();
  engine::Transform& t = GetAnimationTransform();
  switch (AnimationFor(pushType, isPush)) {
    case AnimationType::Push_Scale: animation_ = AnimationController::ShowPushScaleAnimation(t, std::move(compelete)); break;
    case AnimationType::Push_Right: animation_ = AnimationController::ShowPushRightAnimation(t, std::move(compelete)); break;
    case AnimationType::Push_Bottom: animation_ = AnimationController::ShowPushBottomAnimation(t, std::move(compelete)); break;
    case AnimationType::Pop_Scale: animation_ = AnimationController::ShowPopScaleAnimation(t, std::move(compelete)); break;
    case AnimationType::Pop_Right: animation_ = AnimationController::ShowPopRightAnimation(t, std::move(compelete)); break;
    case AnimationType::Pop_Bottom: animation_ = AnimationController::ShowPopBottomAnimation(t, std::move(compelete)); break;
    case AnimationType::None:
      // ShowUI passes an empty callback, hence the test.
      if (compelete) compelete();
      break;
  }
}

engine::Transform& UIPanelBase::GetAnimationTransform() const {
  if (engine::Transform* t = aniamtion_transform.get()) return *t;
  return transform();
}

void UIPanelBase::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<UIPanelBase>("UIPanelBase")
      .Field("show_top", &UIPanelBase::show_top)
      .Field("show_balance", &UIPanelBase::show_balance)
      .Field("init_hide", &UIPanelBase::init_hide)
      .Field("singleton", &UIPanelBase::singleton)
      .Field("stop_game", &UIPanelBase::stop_game)
      .Field("pushType", &UIPanelBase::pushType)
      .Field("aniamtion_transform", &UIPanelBase::aniamtion_transform)
      .Field("back_button", &UIPanelBase::back_button);
}
