#pragma once
// The three cash cards ($2, $5, $10) with the pieces collected towards each; a card is complete at
// 100 pieces, which the safe box never lets happen, so tapping a card only says so.
#include <array>

#include "engine/ui/Graphic.h"
#include "ui/UIPanelBase.h"

class PaypalPanel : public UIPanelBase {
 public:
  static constexpr int kPieces = 100;

  std::array<engine::Ref<engine::Text>, 3> cardProgress;  // bound when the panel wakes

  void OnClickItem();
  void OnClickBack();
  // "28/100" under card k (1–3).
  void RefreshCards();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override { RefreshCards(); }
};
