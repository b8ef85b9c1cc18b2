#include "services/ADManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "net/SDKConfig.h"
#include "sdk/LMUtils.h"
#include "util/GameTools.h"

namespace {
constexpr float kToastSeconds = 1.2f;

void Toast(const char* textId) { GameTools::ShowMessage(LocalManager::Instance().LocalText(textId), kToastSeconds); }

void CountDailyView() { PlayerManager::Instance().mPlayerData.AddDailyAdsTimes(1, false); }

const std::string& DefaultID() {
  if (ADManager::defaultID.empty()) ADManager::defaultID = SDKConfig::RewardAdUnitID();
  return ADManager::defaultID;
}

std::string NumberText(double d) { return fmt::format("{}", d); }
}  // namespace

bool ADManager::RewardVideoReady() { return LMUtils::IsLeastOneRewardVideoReady(isBidding, DefaultID()); }

void ADManager::PlayRewardVideo(ADType type, std::function<void()> action) {
  adType = type;
  if (!GameConfig::Values().ADToggle) {
    // Ads switched off: the reward is free, but it still counts against today's views.
    CountDailyView();
    if (action) action();
    return;
  }
  isComplete = false;
  if (!GameConfig::Values().AdsEnable()) {
    Toast(LanguageID::string_no_ads_times);
    ADEvent(adType, "ads_max");
    return;
  }
  if (!RewardVideoReady()) {
    Toast(LanguageID::string_no_ad);
    ADEvent(adType, "load_fail");
    return;
  }
  // A second request before the first video closes takes its place: only the latest caller is paid.
  OnRewardVideoClose = std::move(action);
  requestOpen_ = true;
  LMUtils::PlayHigherEcpmVideo(std::to_string(static_cast<int>(type)), isRace, DefaultID());
}

void ADManager::OnAndroidRewardVideoComplete(const std::string&, const std::string&, int) { isComplete = true; }

void ADManager::OnAndroidRewardVideoClose(const std::string& value, const std::string&, int) {
  if (!requestOpen_) {
    // A close the game never asked for (a repeated message) must not pay or count again.
    engine::Log::Warn("A rewarded video closed with no request waiting; nothing is paid");
    return;
  }
  ADInfo info;
  if (!value.empty() && ParseADInfo(value, info)) {
    impressionData = value;
    network_id = info.network_placement_id;
    ad_source = info.network_name;
    reven = NumberText(info.publisher_revenue);
  } else {
    // No impression, or one that cannot be read (logged by ParseADInfo): a video watched to the end
    // is still paid, reported with no revenue.
    reven = "0";
    nlohmann::ordered_json builtIn{
        {"network_name", "lumo"}, {"network_placement_id", "lumo_network"}, {"publisher_revenue", "0"}};
    impressionData = builtIn.dump();
  }
  OnRewardVideoClosed(isComplete);
}

void ADManager::OnRewardVideoClosed(bool flag) {
  isComplete = flag;
  requestOpen_ = false;
  const ADType type = adType;  // the reward may start the next video, which changes adType
  if (isComplete) {
    // Taken out first: the reward may itself ask for the next video.
    std::function<void()> reward = std::move(OnRewardVideoClose);
    OnRewardVideoClose = nullptr;
    if (reward) reward();
    if (onVideoWatched) onVideoWatched(type, impressionData);
    Platform::WorthTrigger(NumberText(GameTools::ChangeDataToD(reven)));
    CountDailyView();
    ADEvent(type, "watch");
  } else {
    Toast(LanguageID::string_no_ad_complete);
    ADEvent(type, "fail");
  }
}

const char* ADManager::EventPrefix(ADType type) {
  switch (type) {
    case ADType::ShootSpeed: return "Speed_AD_";
    case ADType::DoubleScore: return "Double_AD_";
    case ADType::AutoMerge: return "AutoMerge_AD_";
    case ADType::ShopFreeTank: return "Speed_AD_";
    case ADType::TankBox: return "ADBox_AD_";
    case ADType::FreeLevelUP: return "Lvup_AD_";
    case ADType::BuyScore: return "Point_AD_";
    case ADType::OfflineReward: return "Offline_AD_";
    case ADType::None: break;
  }
  return nullptr;
}

void ADManager::ADEvent(ADType type, const std::string& eventTail) {
  if (const char* prefix = EventPrefix(type)) Platform::EventTrigger(prefix + eventTail);
}

bool ADManager::ParseADInfo(const std::string& json, ADInfo& out) {
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  const char* why = nullptr;
  if (!parsed.is_object()) {
    why = "it is not a JSON object";
  } else {
    auto text = [&](const char* key, std::string& field) {
      auto it = parsed.find(key);
      if (it == parsed.end() || it->is_null()) return true;
      if (!it->is_string()) return false;
      field = it->get<std::string>();
      return true;
    };
    if (!text("network_name", out.network_name) || !text("network_placement_id", out.network_placement_id) ||
        !text("adgroup_name", out.adgroup_name)) {
      why = "a name is not text";
    } else if (auto it = parsed.find("publisher_revenue"); it != parsed.end() && !it->is_null()) {
      if (!it->is_number()) {
        why = "publisher_revenue is not a number";
      } else {
        out.publisher_revenue = it->get<double>();
        if (!std::isfinite(out.publisher_revenue) || out.publisher_revenue < 0.0) {
          engine::Log::Warn("Impression revenue {} is impossible; reported as 0", out.publisher_revenue);
          out.publisher_revenue = 0.0;
        }
      }
    }
  }
  if (why) {
    // The JSON may be long or odd: its length is enough to find it in the SDK's own log.
    engine::Log::Error("Rewarded video impression could not be read ({}; {} characters); the reward is lost", why,
                       json.size());
    return false;
  }
  return true;
}

void ADManager::Reset() {
  defaultID.clear();
  isRace = isBidding = isComplete = false;
  network_id = ad_source = "Default";
  reven = "0";
  adType = ADType::None;
  impressionData.clear();
  OnRewardVideoClose = nullptr;
  requestOpen_ = false;
}
