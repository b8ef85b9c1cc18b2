/*
 * Rolls the displayed score, chips and cash towards their balances. A change event stores its two
 * flags and starts a roll, which reads the balance afresh and either writes it at once or only
 * sets the target and the number of ticks; Update then moves current towards the target and writes
 * the labels. BigCounter does this for score and chips through the functions in a BigCounterKind,
 * while CoinsController follows the same scheme with floats.
 */
#include "battle/CurrencyCounters.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "data/PlayerManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "util/GameTools.h"

namespace {

constexpr float kTickSeconds = 0.08f;

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

// The label grows to rest * factor and then jumps back to rest. Since rest is the scale measured
// in Awake, a pulse killed halfway does not make the next one start from a larger size.
void PulseOne(engine::Transform& t, float rest, float factor, bool smooth) {
  engine::Tweens::Kill(t);
  // The short pulse takes half of a 0.08 s tick.
  const float duration = smooth ? 0.04f : 0.2f;
  engine::Tweens::Scale(t, rest * factor, duration)
      .SetUpdate(true)
      .OnComplete([&t, rest] { t.SetLocalScale(glm::vec3(rest)); });
}

}  // namespace

// ---- labels ----

void CounterLabels::TakeScales() {
  // Only x is read, and PulseOne writes it back to all three axes, so a label needs a uniform
  // scale.
  if (flat) flatScale = flat->transform().localScale().x;
  if (mesh) meshScale = mesh->transform().localScale().x;
}

void CounterLabels::Write(const std::string& text) {
  if (flat) flat->text = text;
  if (mesh) mesh->text = text;
}

void CounterLabels::Pulse(bool smooth) {
  if (flat) PulseOne(flat->transform(), flatScale, 1.1f, smooth);
  if (mesh) PulseOne(mesh->transform(), meshScale, 1.08f, smooth);
}

// The flat text decides when both labels exist; owner counts only when there is neither.
bool CounterLabels::ActiveInHierarchy(const engine::GameObject& owner) const {
  if (flat) return flat->gameObject().activeInHierarchy();
  if (mesh) return mesh->gameObject().activeInHierarchy();
  return owner.activeInHierarchy();
}

// ---- score and chips ----

void BigCounter::Awake() {
  Labels().TakeScales();
}

void BigCounter::Start() {
  change_ = kind_.listen([this](bool isScale, bool isSmooth) { OnChanged(isScale, isSmooth); });
}

// A counter that was hidden during a change shows the value at once when it comes back.
void BigCounter::OnEnable() { Roll(false); }

void BigCounter::OnChanged(bool isScale, bool isSmooth) {
  scale = isScale;
  smooth = isSmooth;
  Roll(isSmooth);
}

void BigCounter::Roll(bool ani) {
  if (!PlayerManager::HasInstance()) return;
  target = kind_.balance();
  // A rise of 100 gives 5 ticks and one of 400 is capped at 16; a rise under 20, or a fall, leaves
  // d at zero or below and also takes 16. The count is thus at least 1, which Update relies on
  // when it divides.
  engine::BigInteger d = (target - current) / 20;
  if (d > 16) d = 16;
  count = 0;
  count_max = d > 0 ? static_cast<int>(d.ToInt64().value_or(16)) : 16;
  // current keeps the number on show, so a change in mid-roll goes on from there.
  if (ani && Labels().ActiveInHierarchy(gameObject()) && count_max > 0) return;
  current = target;
  SetText(target);
}

void BigCounter::Update() {
  if (current == target) return;
  const float now = Now();
  if (now - last_change_time > kTickSeconds) {
    // In place, into a kept value: scores change all through a battle.
    step_ = target;
    step_ -= current;
    // Each step is a share of what is left, so the roll slows down: from 0 to 100 in 5 ticks it
    // adds 20, then 16, and the last tick jumps the rest of the way.
    step_ /= count_max;
    current += step_;
    last_change_time = now;
    ++count;
    SetText(current);
  }
  if (count >= count_max) {
    current = target;
    SetText(target);
  }
}

void BigCounter::SetText(const engine::BigInteger& value) {
  CounterLabels& labels = Labels();
  labels.Write(kind_.format(value));
  if (scale) {
    // Clearing the flag here gives one pulse per change, on its first written value, instead of
    // one per tick.
    scale = false;
    labels.Pulse(smooth);
  }
}

CounterLabels& BigCounter::Bind(engine::Ref<engine::Text>& flat, engine::Ref<engine::TextMesh>& mesh,
                                 float& flatScale, float& meshScale) {
  if (!flat) flat = GetComponent<engine::Text>();
  if (!mesh) mesh = GetComponent<engine::TextMesh>();
  labels_.flat = flat;
  labels_.mesh = mesh;
  // labels_ holds the measured scales; the subclass fields are copies refreshed at each call.
  flatScale = labels_.flatScale;
  meshScale = labels_.meshScale;
  return labels_;
}

namespace {
const BigCounterKind kScore{
    [](std::function<void(bool, bool)> f) { return LM::EventCenter::Get().Subscribe(GEventConst::gUpdateScore, std::move(f)); },
    []() -> const engine::BigInteger& { return PlayerManager::Instance().mPlayerData.GetSocre(); },
    [](const engine::BigInteger& v) { return GameTools::StringFormatLong(v); }};
const BigCounterKind kChips{
    [](std::function<void(bool, bool)> f) { return LM::EventCenter::Get().Subscribe(GEventConst::gUpdateChips, std::move(f)); },
    []() -> const engine::BigInteger& { return PlayerManager::Instance().mPlayerData.GetChips(); },
    [](const engine::BigInteger& v) { return GameTools::StringFormatShort(v, 2); }};
}  // namespace

ScoreController::ScoreController() : BigCounter(kScore) {}
ChipsContoller::ChipsContoller() : BigCounter(kChips) {}

// ---- cash ----

void CoinsController::Awake() {
  if (!coin) coin = GetComponent<engine::Text>();
  if (!coin_3d) coin_3d = GetComponent<engine::TextMesh>();
  labels_.flat = coin;
  labels_.mesh = coin_3d;
  labels_.TakeScales();
  coin_scale = labels_.flatScale;
  coin_3d_scale = labels_.meshScale;
}

void CoinsController::Start() {
  change_ = LM::EventCenter::Get().Subscribe(GEventConst::gUpdateCoins, this, &CoinsController::OnChanged);
}

void CoinsController::OnEnable() { UpdateCoins(false); }

void CoinsController::OnChanged(bool isScale, bool isSmooth) {
  scale = isScale;
  smooth = isSmooth;
  UpdateCoins(isSmooth);
}

void CoinsController::UpdateCoins(bool ani) {
  if (!coin || !PlayerManager::HasInstance()) return;
  target = PlayerManager::Instance().mPlayerData.GetCoins();
  // Cents are what the player reads: a difference below one is no difference (float noise).
  const float steps = std::min(std::fabs(target - current) / 0.1f + 1e-4f, 10.0f);
  count = 0;
  count_max = static_cast<int>(steps);
  if (ani && labels_.ActiveInHierarchy(gameObject()) && count_max > 0) return;
  current = target;
  SetText(target);
}

void CoinsController::Update() {
  if (current == target) return;
  // Guards the division below: count_max starts at 0 and, like target, is public.
  if (count_max <= 0) {
    current = target;
    SetText(target);
    return;
  }
  const float now = Now();
  if (now - last_change_time > kTickSeconds) {
    current += (target - current) / static_cast<float>(count_max);
    last_change_time = now;
    ++count;
    SetText(current);
  }
  if (count >= count_max) {
    current = target;
    SetText(target);
  }
}

std::string CoinsController::FormatCash(float value) { return fmt::format("{:.2f}", value); }

void CoinsController::SetText(float value) {
  labels_.Write(FormatCash(value));
  if (scale) {
    scale = false;
    labels_.Pulse(smooth);
  }
}

void ScoreController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<ScoreController>("ScoreController")
      .Field("score", &ScoreController::score)
      .Field("score_3d", &ScoreController::score_3d);
}

void ChipsContoller::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<ChipsContoller>("ChipsContoller")
      .Field("chip", &ChipsContoller::chip)
      .Field("chip_3d", &ChipsContoller::chip_3d);
}

void CoinsController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<CoinsController>("CoinsController")
      .Field("coin", &CoinsController::coin)
      .Field("coin_3d", &CoinsController::coin_3d);
}
