#include "board/BoxController.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SaveStore.h"
#include "play/Managers.h"

void BoxController::StartTime(float delay) {
  isOpen = false;
  Invoke("AutoOpenBox", [this] { AutoOpenBox(); }, delay);
}

void BoxController::StopTime() {
  isOpen = true;
  CancelInvoke("AutoOpenBox");
}

void BoxController::AutoOpenBox() {
  isOpen = true;
  if (openOnBoard) openOnBoard(index, type);
}

void BoxController::OnApplicationQuit() {
  if (isOpen || poolId != PoolId::Package_Blue || index < 0 || index >= GameData::kCells) return;
  // The tank inside is kept as a modest one. The quit save may already have been written, so write again.
  Data().AddTanks(std::max(1, Data().GetMergeLevel() - 8), index, false);
  engine::SaveStore::CommitNow();
}

void BoxController::RegisterType() {
  engine::TypeRegistry::Global().Register<BoxController>("BoxController").Field("poolId", &BoxController::poolId);
}
