/*
 * Gathers the registration of the panel types in one function. Each call lets a class enter its
 * own type, and the type registry can then find it by name together with its base.
 */
#include "panels/PanelTypes.h"

#include "panels/AdsBoxPanel.h"
#include "panels/BalancePanel.h"
#include "panels/BossPanels.h"
#include "panels/BuffPanels.h"
#include "panels/CheckInPanel.h"
#include "panels/CombatPanel.h"
#include "panels/DebugPanel.h"
#include "panels/ElitePanels.h"
#include "panels/GemsPanel.h"
#include "panels/GetScorePanel.h"
#include "panels/GoldRushPanels.h"
#include "panels/MenuPanel.h"
#include "panels/MergeLevelUpPanel.h"
#include "panels/MergeMorePanel.h"
#include "panels/OfflineRewardPanel.h"
#include "panels/PaypalPanel.h"
#include "panels/QuitDialog.h"
#include "panels/RecyclePanel.h"
#include "panels/SafeBoxPanel.h"
#include "panels/SettingsPanel.h"
#include "panels/ShopPanel.h"
#include "panels/SkillAniPanel.h"
#include "panels/SpinPanel.h"
#include "panels/StageRewardPanel.h"
#include "services/RedeemPanel.h"

// A new panel needs both its include above and a call here. Some headers bring more than one type,
// so matching the includes against the calls one to one does not show whether the list is
// complete.
void RegisterPanelTypes() {
  MenuPanel::RegisterType();
  // Its header lives under services, yet it is registered here with the others.
  RedeemPanel::RegisterType();
  BalancePanel::RegisterType();
  PaypalPanel::RegisterType();
  StageRewardPanel::RegisterType();
  BossComingPanel::RegisterType();
  BossSuccessPanel::RegisterType();
  LevelFailedPanel::RegisterType();
  EliteComingPanel::RegisterType();
  EliteRewardPanel::RegisterType();
  AdsBoxPanel::RegisterType();
  DoubleScorePanel::RegisterType();
  SpeedUpPanel::RegisterType();
  AutoMergePanel::RegisterType();
  SkillAniPanel::RegisterType();
  RecyclePanel::RegisterType();
  GetScorePanel::RegisterType();
  GoldRushPanel::RegisterType();
  GoldRushRewardPanel::RegisterType();
  OfflineRewardPanel::RegisterType();
  SafeBoxPanel::RegisterType();
  GemsPanel::RegisterType();
  GemsRewardPanel::RegisterType();
  MergeLevelUpPanel::RegisterType();
  MergeMorePanel::RegisterType();
  SpinPanel::RegisterType();
  SpinRewardPanel::RegisterType();
  ShopPanel::RegisterType();
  CheckInItemController::RegisterType();
  CheckInPanel::RegisterType();
  CombatPanel::RegisterType();
  // Registers with DialogBase as its parent, unlike the panels built directly on UIPanelBase.
  QuitDialog::RegisterType();
  SettingsPanel::RegisterType();
  GameHelpPanel::RegisterType();
  DebugBtnController::RegisterType();
  DebugPanel::RegisterType();
}
