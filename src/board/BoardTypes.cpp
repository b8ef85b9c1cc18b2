/*
 * Forwards one call to the RegisterType of each of three scene classes.
 */
#include "board/BoardTypes.h"

#include "board/BottomBtnController.h"
#include "board/BoxController.h"
#include "board/TankController.h"

void RegisterBoardTypes() {
  TankController::RegisterType();
  BottomBtnController::RegisterType();
  BoxController::RegisterType();
}
