#include "panels/DebugPanel.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "config/GameConfig.h"
#include "config/GameConst.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace {

constexpr float kMessageSeconds = 1.2f;
constexpr int kMaxMergeLevel = 60;

struct Messages {
  const char* prompt;
  const char* range;  // nullptr: every value the field holds is accepted
  const char* invalid;
};

void Show(const char* msg) { GameTools::ShowMessage(msg, kMessageSeconds); }

// Spaces around a number are the keyboard's, not the tester's.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A leading "+" is as good as none.
std::string_view Unsigned(std::string_view s) {
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

// The whole text as a number of T; nothing for other text or a number T cannot hold, which is
// refused rather than wrapped or rounded to infinity.
template <class T>
std::optional<T> ParseNumber(std::string_view s) {
  s = Unsigned(s);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// The checks every value handler makes, in their order: the field is empty, its text is no
// number, the number is out of range. Runs `write` with the value only when all pass.
template <class T, class Parse, class InRange, class Write>
void Handle(std::string_view text, const Messages& m, Parse parse, InRange inRange, Write write) {
  text = Trim(text);
  if (text.empty()) return Show(m.prompt);
  std::optional<T> value = parse(text);
  const char* refusal = !value ? m.invalid : !inRange(*value) ? (m.range ? m.range : m.invalid) : nullptr;
  if (refusal) {
    engine::Log::Info("Debug: \"{}\" refused ({})", text, refusal);
    return Show(refusal);
  }
  write(*value);
}

void HandleInt(std::string_view text, const Messages& m, int lo, int hi, const std::function<void(int)>& write) {
  Handle<int>(text, m, ParseNumber<int>, [lo, hi](int v) { return v >= lo && v <= hi; }, write);
}

void HandleBig(std::string_view text, const Messages& m, const std::function<void(const BigInteger&)>& write) {
  Handle<BigInteger>(
      text, m, [](std::string_view s) { return BigInteger::TryParse(Unsigned(s)); },
      [](const BigInteger& v) { return v > 0; }, write);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// The daily video counters hold a count: a negative one is no count of videos.
constexpr Messages kAdsTimes{"请输入广告次数", nullptr, "输入次数不合法"};
constexpr Messages kUserLevel{"请输入等级", "请输入(1~60)范围内等级", "输入等级不合法"};

}  // namespace

// ---- the HUD's button ----

void DebugBtnController::Awake() {
  gameObject().SetActive(GameConst::IsDebug);
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void DebugBtnController::OnClick() { ShowPanel<DebugPanel>(); }

void DebugBtnController::RegisterType() {
  engine::TypeRegistry::Global().Register<DebugBtnController>("DebugBtnController");
}

// ---- the panel ----

void DebugPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(adBtn, "bg/Ad", [this] { OnClickAD(); });
  ui.Button("bg/back", [this] { CloseDebugUI(); });
  ui.Button("bg/AddKey", [this] { AddKey(); });
  using Handler = void (DebugPanel::*)(std::string_view);
  static constexpr std::pair<const char*, Handler> kRows[] = {
      {"Chips", &DebugPanel::ChipsButtonClick},
      {"Coins", &DebugPanel::CoinsButtonClick},
      {"Score", &DebugPanel::ScoreButtonClick},
      {"Key", &DebugPanel::KeyButtonClick},
      {"Level", &DebugPanel::LevelButtonClick},
      {"UserLevel", &DebugPanel::UserLevelButtonClick},
      {"UserStage", &DebugPanel::UserStageButtonClick},
      {"AdsTimes", &DebugPanel::TodayAdsTimesClick},
      {"AdsScoreTimes", &DebugPanel::TodayAdsScoreTimesClick},
      {"AdsTanksTimes", &DebugPanel::TodayAdsTanksTimesClick},
      {"AdsLevelUpTimes", &DebugPanel::TodayAdsLevelUpTimesClick},
      {"DieCubes", &DebugPanel::DieCublesClick},
      {"TimeScale", &DebugPanel::GameTimeScale},
  };
  for (const auto& [row, handler] : kRows) {
    const std::string path = std::string("bg/rows/") + row;
    engine::Ref<engine::InputField> field = ui.Get<engine::InputField>(path + "/input");
    ui.Button(path + "/btn", [this, field, handler = handler] {
      if (field) (this->*handler)(field->text());
    });
  }
}

void DebugPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  RefreshAdLabel();
}

void DebugPanel::RefreshAdLabel() {
  engine::Text* label = adBtn ? adBtn->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
  if (label) label->text = GameConfig::Values().ADToggle ? "当前有广告" : "当前无广告";
}

void DebugPanel::OnClickAD() {
  if (GameConfig* config = GameConfig::Instance()) {
    config->ADToggle = !config->ADToggle;
    engine::Log::Info("Debug: rewarded videos {}", config->ADToggle ? "on" : "off");
  }
  RefreshAdLabel();
}

void DebugPanel::CloseDebugUI() { HideSelf(*this); }

void DebugPanel::AddKey() {
  // Keys are a count: ten more than the field holds are not given.
  if (Data().mKey > kIntMax - 10) {
    engine::Log::Warn("Debug: {} keys leave no room for ten more", Data().mKey);
    return;
  }
  Data().SetKey(Data().mKey + 10, false);
}

void DebugPanel::ChipsButtonClick(std::string_view text) {
  HandleBig(text, {"请输入筹码", "请输入正数筹码", "输入筹码不合法"}, [](const BigInteger& v) { Data().SetChips(v, false); });
}

void DebugPanel::CoinsButtonClick(std::string_view text) {
  Handle<float>(text, {"请输入美金", "请输入正数美金", "输入美金不合法"}, ParseNumber<float>, [](float v) { return v > 0.0f; },
                [](float v) { Data().SetCoins(v, false); });
}

void DebugPanel::ScoreButtonClick(std::string_view text) {
  HandleBig(text, {"请输入积分", "请输入正数积分", "输入积分不合法"}, [](const BigInteger& v) { Data().SetScore(v, false); });
}

void DebugPanel::KeyButtonClick(std::string_view text) {
  HandleInt(text, {"请输入数量", "请输入正数", "输入数量不合法"}, 1, kIntMax, [](int v) { Data().SetKey(v, false); });
}

void DebugPanel::LevelButtonClick(std::string_view text) {
  HandleInt(text, kUserLevel, 1, kMaxMergeLevel, [](int v) { Data().SetMergeLevel(v, false); });
}

void DebugPanel::UserLevelButtonClick(std::string_view text) {
  HandleInt(text, kUserLevel, 1, 60, [](int v) { Data().mLevel = v; });
}

void DebugPanel::UserStageButtonClick(std::string_view text) {
  // A level has kStages stages; a stage past them is one the battle cannot be in.
  HandleInt(text, {"请输入阶段", "请输入(1~60)范围内等级", "输入等级不合法"}, 1, GameData::kStages,
            [](int v) { Data().mStage = v; });
}

void DebugPanel::TodayAdsTimesClick(std::string_view text) {
  HandleInt(text, kAdsTimes, 0, kIntMax, [](int v) { Data().mGet_ads_times = v; });
}

void DebugPanel::TodayAdsScoreTimesClick(std::string_view text) {
  HandleInt(text, kAdsTimes, 0, kIntMax, [](int v) { Data().mGet_score_times = v; });
}

void DebugPanel::TodayAdsTanksTimesClick(std::string_view text) {
  HandleInt(text, kAdsTimes, 0, kIntMax, [](int v) { Data().mGet_tanks_times = v; });
}

void DebugPanel::TodayAdsLevelUpTimesClick(std::string_view text) {
  HandleInt(text, kAdsTimes, 0, kIntMax, [](int v) { Data().mGet_level_up_times = v; });
}

void DebugPanel::DieCublesClick(std::string_view text) {
  // Added to the count: the sum must stay a count the field holds.
  const int held = Data().mDie_cubes;
  HandleInt(text, {"请输入数量", nullptr, "输入数量不合法"}, -held, kIntMax - held,
            [](int v) { Data().AddDieCubes(v, false); });
}

void DebugPanel::GameTimeScale(std::string_view text) {
  // Checked and otherwise left alone: the game's pace stays the tuned one.
  Handle<float>(text, {"请输入倍数", "倍数过大/小(1-10)", "输入倍数不合法"}, ParseNumber<float>,
                [](float v) { return v >= 1.0f && v < 10.0f; }, [](float) {});
}

void DebugPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<DebugPanel>("DebugPanel").Inherit<UIPanelBase>();
}
