/*
 * Connects the game to the attribution service: InitLumoAttribution hands over two listeners, and
 * the answers return through them to the static handlers here. Once the service is ready, a login
 * report and two settings requests go out. OnApiResponse sorts each answer by method name, to
 * ApplyConfiguration for good settings or to Retry for a failure. The retry state is static: a
 * counter and a pending flag for each kind of request, and one generation number shared by both,
 * which Reset moves on to disarm waiting tries.
 */
#include "services/AndroidNative.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "net/HttpHelper.h"
#include "net/LumoAttribution.h"
#include "net/SDKConfig.h"
#include "sdk/LMUtils.h"

namespace {

class InitListener : public SdkInitializedListener {
 public:
  void onInitialized() override { AndroidNative::OnInitialized(); }
};

class ResponseListener : public ApiResponseListener {
 public:
  void onApiResponse(const std::string& methodName, bool success, const std::string& data) override {
    AndroidNative::OnApiResponse(methodName, success, data);
  }
};

}  // namespace

// The clamp keeps the shift count between 0 and 6: 3 failures give 8 s, 9 give 64 s, and a
// negative count gives 1 s instead of an undefined shift.
float AndroidNative::RetryDelay(int failures) { return static_cast<float>(1 << std::clamp(failures, 0, 6)); }

void AndroidNative::InitLumoAttribution() {
  // Each video watched to the end from now on is reported.
  ADManager::onVideoWatched = &LumoAttrbutionAdReport;
  // OnInitialized sends requests as soon as the service reports ready, so the listener for their
  // answers is in place before init.
  LumoAttribution::setApiResponseListener(std::make_shared<ResponseListener>());
  LumoAttribution::init(Current(), SDKConfig::LmUrl(), SDKConfig::LmAdminKey(), SDKConfig::LmAdminSecret(),
                        std::make_shared<InitListener>());
}

void AndroidNative::OnInitialized() {
  LumoAttributionLogin();
  LoadConfig();
}

void AndroidNative::LoadConfig() {
  // Cleared on entry, so a failure of this round can schedule the next try. Left set, it would
  // make Retry return at once and the chain would end here.
  configRetryPending_ = false;
  LumoAttribution::getConfiguration("lumo_compete");
  LumoAttribution::getConfiguration("ad_unit");
}

void AndroidNative::LumoAttributionLogin() {
  loginRetryPending_ = false;
  LumoAttribution::reportLogin();
}

void AndroidNative::LumoAttributionConfig() { LumoAttribution::getConfiguration("lumo_compete"); }

void AndroidNative::LumoAdConfig(int status) {
  // Zero leaves everything as it is, including a race mode set by an earlier answer. 1 starts the
  // ad source with race off, 2 with race on; any other number counts like 1.
  if (status == 0) return;
  LMUtils::InitLumoAds(SDKConfig::LmAdsKey(), SDKConfig::LmAdsSecret());
  ADManager::isRace = status == 2;
  engine::Log::Info("Attribution service: lumo_compete {}: the maker's ad source starts, race mode {}", status,
                    ADManager::isRace ? "on" : "off");
}

void AndroidNative::LumoAttrbutionAdReport(ADType type, const std::string& impressionData) {
  LumoAttribution::reportImpression(std::to_string(static_cast<int>(type)), impressionData);
}

void AndroidNative::OnApiResponse(const std::string& methodName, bool success, const std::string& data) {
  engine::Log::Info("Attribution service: {} {}: {}", methodName, success ? "succeeded" : "failed",
                    HttpHelper::LogText(data));
  if (methodName == "reportLogin") {
    // One try waits at a time; a failure meanwhile counts but does not start a second chain.
    if (!success) Retry(loginRetryPending_, retryLogin, generation_, "Attribution service: the login report goes again",
                        &LumoAttributionLogin);
  } else if (methodName == "getConfiguration") {
    // A good answer does not cancel a waiting retry: if the other request of the round failed,
    // both are asked again when the delay ends.
    if (success) {
      ApplyConfiguration(data);
      return;
    }
    // Both settings of a round are asked again together, so a round's second failure adds nothing.
    Retry(configRetryPending_, retryTimes, generation_, "Attribution service: the settings are asked again", &LoadConfig);
  }
}

// Only schedules: `pending` stays set until `again` clears it, so each function passed here must
// do that first. The counter rises before the delay is worked out, so the first failure waits 2 s,
// not 1.
void AndroidNative::Retry(bool& pending, int& failures, const int& generation, const char* what, void (*again)()) {
  if (pending) return;
  ++failures;
  pending = true;
  const float delay = RetryDelay(failures);
  engine::Log::Info("{} in {} s", what, delay);
  // `generation` is captured by reference and read when the delay ends, so it must outlive the
  // wait; callers pass static members. `scheduled` is the copy from now: scheduled at 0, then a
  // Reset to 1, and the call does nothing.
  engine::Tweens::DelayedCall(delay, [&generation, scheduled = generation, again] {
    if (generation == scheduled) again();
  }, true);
}

void AndroidNative::ApplyConfiguration(const std::string& data) {
  // With exceptions off, broken text gives a discarded value, which is not an object and so ends
  // in the warning below. `map` points into `answer` and is valid only as long as it lives.
  const auto answer = nlohmann::json::parse(data, nullptr, false);
  const nlohmann::json* map = nullptr;
  if (answer.is_object()) {
    if (auto it = answer.find("data"); it != answer.end() && it->is_object()) map = &*it;
  }
  if (!map) {
    engine::Log::Warn("Attribution service: a configuration answer without a data object ({} bytes) changes nothing",
                      data.size());
    return;
  }
  auto text = [map](const char* key) -> std::optional<std::string> {
    auto it = map->find(key);
    if (it == map->end()) return std::nullopt;
    if (!it->is_string()) {
      engine::Log::Warn("Attribution service: setting {} is not text; it is left as it was", key);
      return std::nullopt;
    }
    return it->get<std::string>();
  };
  if (auto compete = text("lumo_compete")) {
    int status = 0;
    // The whole text must be the number: "2" gives 2, while "2x" stops early, " 2" does not start
    // with a digit and an overflowing number sets `ec`, so all three are refused.
    auto [end, ec] = std::from_chars(compete->data(), compete->data() + compete->size(), status);
    if (ec != std::errc() || end != compete->data() + compete->size()) {
      engine::Log::Warn("Attribution service: lumo_compete \"{}\" is not a whole number; it is left as it was",
                        HttpHelper::LogText(*compete));
    } else {
      LumoAdConfig(status);
    }
  }
  if (auto adUnit = text("ad_unit")) {
    // The value is text that itself holds JSON, hence a second parse.
    const auto j = nlohmann::json::parse(*adUnit, nullptr, false);
    if (!j.is_object()) {
      engine::Log::Warn("Attribution service: ad_unit is not a JSON object; the ad units stay as they are");
      return;
    }
    AdUnitConfig units;
    for (auto [key, field] : {std::pair{"reward", &units.reward}, std::pair{"inter", &units.inter},
                              std::pair{"banner", &units.banner}, std::pair{"native", &units.native}}) {
      if (auto it = j.find(key); it != j.end() && it->is_string()) *field = it->get<std::string>();
    }
    // The reward unit is the one that must be there; without it neither the flags nor the SDK's
    // units are touched.
    if (units.reward.empty()) {
      engine::Log::Info("Attribution service: ad_unit names no reward unit; the ad units stay as they are");
      return;
    }
    GameConfig::serverAdUnitsLoaded = true;
    if (GameConfig* config = GameConfig::Instance()) config->isSuccessLoadAd = true;
    LMUtils::SetAdsUnitId(units.reward, units.inter);
    engine::Log::Info("Attribution service: ad units from the server: reward {}, interstitial {}",
                      HttpHelper::LogText(units.reward), HttpHelper::LogText(units.inter));
  }
}

void AndroidNative::Reset() {
  retryTimes = retryLogin = 0;
  loginRetryPending_ = configRetryPending_ = false;
  // The delayed calls themselves are not cancelled. With just the flags cleared, an old call could
  // still fire beside a newly started chain.
  ++generation_;
  GameConfig::serverAdUnitsLoaded = false;
}
