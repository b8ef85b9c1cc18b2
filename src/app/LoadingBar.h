#pragma once
// Fills the load scene's bar with the play scene's real loading progress.
#include "app/LoadController.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

class LoadingBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fill;
  engine::Ref<LoadController> controller;

 protected:
  void Update() override {
    if (fill && controller) fill->fillAmount = controller->Progress();
  }
};
