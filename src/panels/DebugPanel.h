#pragma once
// The tester's panel of a debug run (--debug): overwrites balances and counters of the save record
// and switches rewarded videos off. Every value handler takes the text of its field; an empty field,
// a text that is no number (or a number the value cannot hold) and a number out of range each get
// their message and write nothing. Values are written without saving at once: the next commit takes
// them with the rest of the record.
#include <string>
#include <string_view>

#include "ui/UIPanelBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The HUD's button that opens the debug panel; it shows only in a debug run.
class DebugBtnController : public engine::Behaviour {
 public:
  void OnClick();
  static void RegisterType();

 protected:
  void Awake() override;
};

class DebugPanel : public UIPanelBase {
 public:
  engine::Ref<engine::Button> adBtn;

  // The ads switch: flips GameConfig's ADToggle and relabels adBtn.
  void OnClickAD();
  void CloseDebugUI();
  void AddKey();

  void ChipsButtonClick(std::string_view text);
  void CoinsButtonClick(std::string_view text);
  void ScoreButtonClick(std::string_view text);
  void KeyButtonClick(std::string_view text);
  void LevelButtonClick(std::string_view text);
  void UserLevelButtonClick(std::string_view text);
  void UserStageButtonClick(std::string_view text);
  void TodayAdsTimesClick(std::string_view text);
  void TodayAdsScoreTimesClick(std::string_view text);
  void TodayAdsTanksTimesClick(std::string_view text);
  void TodayAdsLevelUpTimesClick(std::string_view text);
  void DieCublesClick(std::string_view text);
  void GameTimeScale(std::string_view text);

  void ShowUI(const PanelArgs& args) override;
  static void RegisterType();

 protected:
  void Awake() override;

 private:
  void RefreshAdLabel();
};
