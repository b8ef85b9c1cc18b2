#pragma once
// Rolling displays of the three currencies. Each listens to its balance's change event and counts
// its labels (flat UI text, 3D text, either may be absent) towards the new value, one step at most
// every 0.08 s of real time, so a roll reads the same however fast the frames come.
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "events/EventCenter.h"

// The labels, their resting scales and the pulse a scaled change plays on them.
class CounterLabels {
 public:
  engine::Ref<engine::Text> flat;
  engine::Ref<engine::TextMesh> mesh;
  float flatScale = 1.0f, meshScale = 1.0f;

  void TakeScales();
  void Write(const std::string& text);
  void Pulse(bool smooth);
  // Whether the object that shows the value is active in the hierarchy.
  bool ActiveInHierarchy(const engine::GameObject& owner) const;
};

// What tells the score counter from the chips counter: its event, its balance and its format.
struct BigCounterKind {
  LM::Subscription (*listen)(std::function<void(bool, bool)> onChange);
  const engine::BigInteger& (*balance)();
  std::string (*format)(const engine::BigInteger&);
};

// Score and chips: BigInteger values, up to 16 ticks a roll.
class BigCounter : public engine::Behaviour {
 public:
  engine::BigInteger current;
  engine::BigInteger target;
  int count = 0;
  int count_max = 0;
  bool scale = false;
  bool smooth = false;
  float last_change_time = 0.0f;

  void SetText(const engine::BigInteger& value);

 protected:
  explicit BigCounter(const BigCounterKind& kind) : kind_(kind) {}
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Starts a roll towards the current balance (or writes it at once).
  void Roll(bool ani);
  virtual CounterLabels& Labels() = 0;
  // The labels from the subclass's own fields, found on the object when the scene names none.
  CounterLabels& Bind(engine::Ref<engine::Text>& flat, engine::Ref<engine::TextMesh>& mesh, float& flatScale,
                      float& meshScale);

 private:
  void OnChanged(bool isScale, bool isSmooth);
  const BigCounterKind& kind_;
  CounterLabels labels_;
  engine::BigInteger step_;
  LM::Subscription change_;  // last: ends before the rest goes
};

class ScoreController : public BigCounter {
 public:
  engine::Ref<engine::Text> score;
  engine::Ref<engine::TextMesh> score_3d;
  float score_scale = 1.0f, score_3d_scale = 1.0f;

  ScoreController();
  void UpdateScores(bool ani) { Roll(ani); }
  static void RegisterType();

 protected:
  CounterLabels& Labels() override { return Bind(score, score_3d, score_scale, score_3d_scale); }
};

// (The name is the one scene files use.)
class ChipsContoller : public BigCounter {
 public:
  engine::Ref<engine::Text> chip;
  engine::Ref<engine::TextMesh> chip_3d;
  float chip_scale = 1.0f, chip_3d_scale = 1.0f;

  ChipsContoller();
  void UpdateChips(bool ani) { Roll(ani); }
  static void RegisterType();

 protected:
  CounterLabels& Labels() override { return Bind(chip, chip_3d, chip_scale, chip_3d_scale); }
};

// Cash in dollars: at most 10 ticks of a tenth of a dollar or more; smaller changes show at once.
class CoinsController : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coin;
  engine::Ref<engine::TextMesh> coin_3d;
  float current = 0.0f;
  float target = 0.0f;
  int count = 0;
  int count_max = 0;
  bool scale = false;
  bool smooth = false;
  float coin_scale = 1.0f, coin_3d_scale = 1.0f;
  float last_change_time = 0.0f;

  void UpdateCoins(bool ani);
  void SetText(float value);
  static std::string FormatCash(float value);
  static void RegisterType();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void OnChanged(bool isScale, bool isSmooth);
  CounterLabels labels_;
  LM::Subscription change_;  // last: ends before the rest goes
};
