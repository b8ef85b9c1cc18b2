#include "board/BoardTypes.h"

#include "board/BottomBtnController.h"
#include "board/BoxController.h"
#include "board/BuffController.h"
#include "board/TankController.h"
#include "engine/core/TypeRegistry.h"

void RegisterBoardTypes() {
  TankController::RegisterType();
  BottomBtnController::RegisterType();
  BoxController::RegisterType();
  engine::TypeRegistry::Global().Register<BuffController>("BuffController").Field("autoMerge", &BuffController::autoMerge);
}
