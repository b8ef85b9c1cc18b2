/*
 * Builds the prize wheel, turns it to a prize drawn before the spin starts, and passes that prize
 * as text to a second panel that pays it. Each enable shuffles the current set and stores with
 * each prize the angle that brings it to the pointer; a click draws an order, finds it in that
 * list and tweens to its angle. Only the end of the tween counts the spin and opens
 * SpinRewardPanel, which starts the payment as it shows.
 */
#include "panels/SpinPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "panels/BalancePanel.h"
#include "panels/RewardRows.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"
#include "util/ArrayUtil.h"
#include "util/GameTools.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// A number written by the wheel; anything else reads as 0 and is reported.
double ReadArg(const PanelArgs& args, size_t i) {
  const std::string* s = args.Get<std::string>(i);
  if (!s) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(s->c_str(), &end);
  // The first test catches text with no leading number. The negated comparison also rejects NaN,
  // which a plain v < 0 would let through.
  if (end == s->c_str() || !(v >= 0.0)) {
    engine::Log::Warn("SpinRewardPanel: argument {} \"{}\" is not an amount; nothing paid for it", i, *s);
    return 0.0;
  }
  return v;
}

}  // namespace

void SpinPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(item, "bg/Item").Bind(circle, "bg/circle").Bind(btnSpin, "bg/btn_spin");
  ui.Button("bg/btn_spin", [this] { OnClickSpin(); });
  // The item is only the template that BuildWheel copies for each sector, so it stays hidden and
  // the copies are activated one by one.
  Show(item, false);
}

void SpinPanel::OnEnable() { BuildWheel(); }

void SpinPanel::OnDisable() {
  // A spin cut short by a hidden panel counts nothing and pays nothing; the wheel is built anew.
  spin_.Kill();
  isPlaying = false;
}

void SpinPanel::BuildWheel() {
  if (!circle || !item) return;
  GameTools::RemoveAllChildren(&circle->gameObject());
  // At rest, the first sector faces the pointer.
  circle->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, kPointerAngle));
  list = SpinConfig::GetConfig();
  // Places are random, so a prize can't be found by its index; OnClickSpin looks it up by its
  // order, which moves with it.
  ArrayUtil::shuffle(list);
  for (size_t i = 0; i < list.size(); ++i) {
    SpinRewadModel& model = list[i];
    // A sector's own angle plus the wheel's must come to the pointer's 40 degrees. For i = 2 the
    // sector sits at 90 and roate is 360 + 40 − 90 = 310; together they make 400, which is 40
    // after a full turn.
    model.roate = 360.0f + kPointerAngle - 45.0f * static_cast<float>(i);
    engine::GameObject* face = engine::Instantiate(*item, circle.get());
    if (!face) continue;
    engine::Transform& t = face->transform();
    t.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 45.0f * static_cast<float>(i)));
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    face->SetActive(true);
    SetFace(*face, model);
  }
  Show(btnSpin, true);
}

void SpinPanel::SetFace(engine::GameObject& face, const SpinRewadModel& model) const {
  engine::Image* image = face.GetComponentInChildren<engine::Image>(true);
  engine::Text* text = face.GetComponentInChildren<engine::Text>(true);
  std::string sprite, label;
  switch (model.id) {
    case SpinConfig::kChips:
      sprite = chipIcon;
      label = GameTools::StringFormatShort(engine::BigInteger(static_cast<long long>(model.amount)), 0);
      break;
    case SpinConfig::kCash:
      // With the configured amounts, 1, 2 and 5 get the first icon, 10, 20 and 30 the second, and
      // 50 and 100 the third.
      sprite = model.amount <= 5.0f ? coinIcon1 : model.amount < 50.0f ? coinIcon2 : coinIcon3;
      label = fmt::format("{:g}", model.amount);
      break;
    case SpinConfig::kTank:
      sprite = tankSpr;
      label = "x1";
      break;
    default:
      engine::Log::Warn("SpinPanel: prize kind {} has no face", model.id);
      // The sector stays on the wheel with the template's own picture and text.
      return;
  }
  if (image) LocalManager::SetSpriteByPath(image, sprite, true);
  if (text) text->text = label;
}

void SpinPanel::OnClickSpin() {
  if (isPlaying) return;  // one spin at a time
  Platform::EventTrigger("Spin_click");
  const int order = SpinConfig::GetOneRewardByTimes();
  auto it = std::find_if(list.begin(), list.end(), [order](const SpinRewadModel& m) { return m.order == order; });
  // Refused before any state changes, so the button stays up and another click can try again.
  if (it == list.end() || !circle) {
    engine::Log::Warn("SpinPanel: no prize of order {} on the wheel; the spin is refused", order);
    return;
  }
  // Kept in a member because OnSpinEnd needs it seconds later, when the tween completes.
  prize = *it;
  const int turns = engine::Random::RangeInt(8, 12);
  const float duration = static_cast<float>(engine::Random::RangeInt(5, 8));
  isPlaying = true;
  Show(btnSpin, false);
  const float from = circle->localEulerAngles().z;
  // Whole turns don't alter the resting angle, and subtracting them makes the wheel run clockwise.
  // With roate 310 and 8 turns the target is 310 − 2880 = −2570, which rests at 310 again. The
  // cast to int loses nothing, since each roate is a whole number from 85 to 400.
  const float to = static_cast<float>(static_cast<int>(prize.roate)) - 360.0f * static_cast<float>(turns);
  // The tween's callback holds its own reference and checks it on each step, so it doesn't depend
  // on the panel's field.
  engine::Ref<engine::Transform> wheel = circle;
  spin_ = engine::Tweens::Value(from, to, duration,
                                [wheel](float a) {
                                  if (wheel) wheel->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, a));
                                })
              .SetTarget(*circle)
              .SetEase(engine::Ease::OutCubic)
              .SetUpdate(true)
              .OnComplete([this] { OnSpinEnd(); });
}

void SpinPanel::OnSpinEnd() {
  // Counted at the stop and not at the click: during the scripted first seven spins, a spin that
  // was cut short therefore brings the same prize again next time.
  Data().AddSpinTimes(1);
  PlayerManager::Instance().mPlayerInfo.SetIsSpined(true);
  isPlaying = false;
  HideSelf(*this);
  // The three places are fixed as chips, cash, tanks. The two that stay "0" are read back as 0,
  // and SpinRewardPanel leaves their rows hidden.
  std::string chipsArg = "0", cashArg = "0", tankArg = "0";
  switch (prize.id) {
    case SpinConfig::kChips: chipsArg = fmt::format("{}", static_cast<long long>(prize.amount)); break;
    case SpinConfig::kCash: cashArg = fmt::format("{}", prize.amount); break;
    case SpinConfig::kTank: tankArg = "1"; break;
    default: return;
  }
  if (UIPanelManager* panels = UIPanelManager::Instance()) {
    panels->ShowUI("SpinRewardPanel", PanelArgs::Of(chipsArg, cashArg, tankArg));
  }
}

void SpinPanel::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<SpinPanel>("SpinPanel")
      .Inherit<UIPanelBase>()
      .Field("chipIcon", &SpinPanel::chipIcon)
      .Field("coinIcon1", &SpinPanel::coinIcon1)
      .Field("coinIcon2", &SpinPanel::coinIcon2)
      .Field("coinIcon3", &SpinPanel::coinIcon3)
      .Field("tankSpr", &SpinPanel::tankSpr);
}

void SpinRewardPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(chips, "bg/layout/chips").Bind(coins, "bg/layout/coins").Bind(tank, "bg/layout/tank");
  ui.Bind(tankspr, "bg/layout/tank/tankspr");
  ui.Button("bg/btn_get", [this] { OnClickGet(); });
}

void SpinRewardPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // The rows may still be on from an earlier prize, so all three go off before the one that was
  // won is shown.
  Show(chips, false);
  Show(coins, false);
  Show(tank, false);
  const long long chipCount = static_cast<long long>(ReadArg(args, 0));
  const float cash = static_cast<float>(ReadArg(args, 1));
  const int tanks = static_cast<int>(ReadArg(args, 2));
  // Each prize is paid by its own fly-in when the first item lands, whether or not the panel is
  // still open then.
  if (chipCount > 0) {
    Show(chips, true);
    if (engine::Text* t = reward_text::AmountOf(chips.get())) {
      t->text = GameTools::StringFormatShort(engine::BigInteger(chipCount), 0);
    }
    // The amount is captured by value and nothing is read from the panel, so the payment can land
    // after the panel has closed.
    BalancePanel::ChipFlyIn([chipCount] { Data().AddChips(engine::BigInteger(chipCount), true, false, false); }, 5, 12);
  }
  if (cash > 0.0f) {
    Show(coins, true);
    if (engine::Text* t = reward_text::AmountOf(coins.get())) t->text = fmt::format("${:.2f}", cash);
    BalancePanel::CoinFlyIn([cash] { Data().AddCoins(cash, true, false, false); }, 5, 12);
  }
  if (tanks > 0) {
    Show(tank, true);
    if (tankspr) LocalManager::SetSpriteByPath(tankspr.get(), "Things/Tank/Sprites/" + std::to_string(Data().GetMergeLevel()), false);
    // Unlike chips and cash, the box is added to the board at once, with no flight. OnSpinEnd
    // sends at most "1", so one box matches the argument.
    if (TankController* board = TankController::Instance()) board->AddSpinBoxCount(1);
  }
}

// Only closes the panel; the payments were already started in ShowUI, so tapping or not makes no
// difference to them.
void SpinRewardPanel::OnClickGet() { HideSelf(*this); }

void SpinRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<SpinRewardPanel>("SpinRewardPanel").Inherit<UIPanelBase>();
}
