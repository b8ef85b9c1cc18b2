#pragma once
// The head-up display of the play scene: the feature buttons, the level bar with its five stage
// marks, the level reward banner, the red dots and the aim marker of the battle field. It stays on
// screen all the time except during a gold rush.
#include <glm/glm.hpp>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/EventCenter.h"
#include "tables/BattleTypes.h"
#include "ui/UIPanelBase.h"

class MenuPanel : public UIPanelBase {
 public:
  static constexpr int kStages = 5;
  static constexpr float kNotchDrop = 45.0f;

  // Bound by layout path when the panel wakes.
  engine::Ref<engine::Button> btnGems, btnSafeBox, btnCheckin, btnSetting, btnRedeem, btnHelp, btnCombat,
      btnPaypalCard, btnReward, btnGoldRush, btnLevelReward;
  engine::Ref<engine::GameObject> gemsRedPoint, combatRedPoint, checkinRedPoint, goldRushDisable, levelRewardPanel;
  engine::Ref<engine::Text> goldRushTime, levelLabel, levelRewardAmount, levelRewardTitle;
  engine::Ref<engine::Transform> HUD, Balance, aimPoint;
  engine::Ref<engine::Image> levelBar;
  std::vector<engine::Ref<engine::Image>> stageImg;

  // Set in the scene.
  engine::Sprite stageNormal, stageFaild, stageSuccess, stageFighting, bossNormal, bossFighting;

  bool goldRush = false;  // the gold rush button may start one now

  // Button handlers.
  void OnClickGems();
  void OnClickSafeBox();
  void OnCheckIn();
  void OnClickSetting();
  void OnClickRedeem();
  void OnClickHelp();
  void OnCombat();
  void OnClickPayPalCard();
  void OnClick25LevelReward();
  void OnClickLevelReward();
  void OnClickGoldRush();

  // Called by the battle.
  void SetLevelLabel(int level);
  void SetStageState(int stage, StageState state);
  void ShowLevelStage(int level, int stage, StageState state);
  void MoveAimPoint2Pos(const glm::vec3& wordPos);
  void HideAimPoint();
  void UpdateCheckIn();

  // Event handlers.
  void UpdateGemsRp();
  void UpdateSafeBox();
  void ChangeCombatButtonState();
  void UpdateLevelReward();
  void UpdateGoldRush(int time);
  void UpdateMergeLevelReward();
  void UIAdapter();

  static void RegisterType();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Finds the children by their layout paths and wires the buttons.
  void BindChildren();
  // The texts the panel builds from the language table, again in the new language.
  void RefreshLocalTexts();
  int shownLevel_ = 1;
  // Last: the bus stops calling the panel before the rest of it goes (the scene unloaded).
  LM::Subscriptions events_;
};
