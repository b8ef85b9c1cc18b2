#pragma once
// The lucky wheel: eight prizes from SpinConfig around a wheel that spins once and eases to a stop
// with the drawn prize under the pointer, and the panel that shows and pays that prize. There is no
// close button: the wheel is left by spinning.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "panels/SpinConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SpinPanel : public UIPanelBase {
 public:
  // Every prize stands at this wheel angle (degrees, counter-clockwise from straight up) when the
  // wheel rests at its `roate`; the pointer is drawn there.
  static constexpr float kPointerAngle = 40.0f;

  // Faces by kind (scene data).
  std::string chipIcon = "UI/Sprite/icon_coin";
  std::string coinIcon1 = "UI/Sprite/icon_usd";
  std::string coinIcon2 = "UI/Sprite/icon_usd_2";
  std::string coinIcon3 = "UI/Sprite/icon_usd_3";
  std::string tankSpr = "UI/Sprite/icon_tank";

  engine::Ref<engine::GameObject> item, btnSpin;
  engine::Ref<engine::Transform> circle;
  std::vector<SpinRewadModel> list;  // the wheel's prizes, in the order they were placed
  bool isPlaying = false;
  // The prize of the running (or last) spin.
  SpinRewadModel prize;

  void OnClickSpin();
  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildWheel();
  void SetFace(engine::GameObject& face, const SpinRewadModel& model) const;
  void OnSpinEnd();
  engine::Tween spin_;
};

class SpinRewardPanel : public UIPanelBase {
 public:
  engine::Ref<engine::GameObject> chips, coins, tank;
  engine::Ref<engine::Image> tankspr;

  // [chips, cash, tanks], each as text.
  void ShowUI(const PanelArgs& args) override;
  void OnClickGet();
  static void RegisterType();

 protected:
  void Awake() override;
};
