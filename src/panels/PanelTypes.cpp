#include "panels/PanelTypes.h"

#include "panels/BalancePanel.h"
#include "panels/BossPanels.h"
#include "panels/ElitePanels.h"
#include "panels/GetScorePanel.h"
#include "panels/MenuPanel.h"
#include "panels/PaypalPanel.h"
#include "panels/RecyclePanel.h"
#include "panels/StageRewardPanel.h"

void RegisterPanelTypes() {
  MenuPanel::RegisterType();
  BalancePanel::RegisterType();
  PaypalPanel::RegisterType();
  StageRewardPanel::RegisterType();
  BossComingPanel::RegisterType();
  BossSuccessPanel::RegisterType();
  LevelFailedPanel::RegisterType();
  EliteComingPanel::RegisterType();
  EliteRewardPanel::RegisterType();
  RecyclePanel::RegisterType();
  GetScorePanel::RegisterType();
}
