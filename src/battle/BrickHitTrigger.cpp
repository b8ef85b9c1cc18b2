/*
 * Passes the stage number stored in a touching brick to BrickController, which handles the
 * failure; a tagged object without a BrickAttr, or a missing controller, is ignored.
 */
#include "battle/BrickHitTrigger.h"

#include "battle/BrickAttr.h"
#include "battle/BrickController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

void BrickHitTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Brick")) return;
  BrickAttr* brick = other.GetComponent<BrickAttr>();
  BrickController* controller = BrickController::Instance();
  if (brick && controller) controller->StageFaild(brick->stage);
}

void BrickHitTrigger::RegisterType() { engine::TypeRegistry::Global().Register<BrickHitTrigger>("BrickHitTrigger"); }
