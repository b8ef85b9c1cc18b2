#pragma once
// Press feedback: the object shrinks a little while a finger holds it down.
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class UScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  static void RegisterType();
};
