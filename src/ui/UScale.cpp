/*
 * Sets the local scale to 0.95 on press and 1 on release, replacing whatever scale the object had
 * before.
 */
#include "ui/UScale.h"

#include "engine/core/TypeRegistry.h"

void UScale::OnPointerDown(const engine::PointerEventData&) { transform().SetLocalScale(glm::vec3(0.95f)); }

void UScale::OnPointerUp(const engine::PointerEventData&) { transform().SetLocalScale(glm::vec3(1.0f)); }

void UScale::RegisterType() { engine::TypeRegistry::Global().Register<UScale>("UScale"); }
