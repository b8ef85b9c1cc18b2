#pragma once
// Rolling displays of the three currencies. Each listens to its balance's change event and counts
// its labels (flat UI text, 3D text, either may be absent) towards the new value, one step at most
// every 0.08 s of real time, so a roll reads the same however fast the frames come.
#include <string>

#include "engine/core/World.h"
#include "engine/math/BigInteger.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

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
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // Starts a roll towards the current balance (or writes it at once).
  void Roll(bool ani);
  virtual int EventId() const = 0;
  virtual const engine::BigInteger& Balance() const = 0;
  virtual std::string Format(const engine::BigInteger& value) const = 0;
  virtual CounterLabels& Labels() = 0;

 private:
  void OnChanged(bool isScale, bool isSmooth);
  engine::BigInteger step_;
  bool subscribed_ = false;
};

class ScoreController : public BigCounter {
 public:
  engine::Ref<engine::Text> score;
  engine::Ref<engine::TextMesh> score_3d;
  float score_scale = 1.0f, score_3d_scale = 1.0f;

  void UpdateScores(bool ani) { Roll(ani); }
  static void RegisterType();

 protected:
  int EventId() const override;
  const engine::BigInteger& Balance() const override;
  std::string Format(const engine::BigInteger& value) const override;
  CounterLabels& Labels() override;

 private:
  CounterLabels labels_;
};

// (The name is the one scene files use.)
class ChipsContoller : public BigCounter {
 public:
  engine::Ref<engine::Text> chip;
  engine::Ref<engine::TextMesh> chip_3d;
  float chip_scale = 1.0f, chip_3d_scale = 1.0f;

  void UpdateChips(bool ani) { Roll(ani); }
  static void RegisterType();

 protected:
  int EventId() const override;
  const engine::BigInteger& Balance() const override;
  std::string Format(const engine::BigInteger& value) const override;
  CounterLabels& Labels() override;

 private:
  CounterLabels labels_;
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
  void OnDestroy() override;
  void Update() override;

 private:
  void OnChanged(bool isScale, bool isSmooth);
  CounterLabels labels_;
  bool subscribed_ = false;
};
