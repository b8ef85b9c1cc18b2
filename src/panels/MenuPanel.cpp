#include "panels/MenuPanel.h"

#include "engine/core/TypeRegistry.h"

// The marker and the rest of the HUD are not on screen yet.
void MenuPanel::MoveAimPoint2Pos(const glm::vec3&) {}
void MenuPanel::HideAimPoint() {}

void MenuPanel::RegisterType() { engine::TypeRegistry::Global().Register<MenuPanel>("MenuPanel").Inherit("UIPanelBase"); }
