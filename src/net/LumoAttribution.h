#pragma once
// The desktop's attribution service: the same calls as the maker's native one, made over HTTP to our
// own attribution server through HttpManager, as JSON. Each call is a POST to the server's base URL
// followed by its path ("reportLogin", "getConfiguration/<key>", "reportImpression"); the admin key
// and secret travel as headers, which are never logged. Every answer reaches the response listener on
// the main thread, a failure of any kind included. Without a usable server address every call fails
// at once, so the game's retries and fallbacks take over.
#include <memory>
#include <string>

class SdkInitializedListener {
 public:
  virtual ~SdkInitializedListener() = default;
  virtual void onInitialized() = 0;
};

class ApiResponseListener {
 public:
  virtual ~ApiResponseListener() = default;
  virtual void onApiResponse(const std::string& methodName, bool success, const std::string& data) = 0;
};

class LumoAttribution {
 public:
  static constexpr const char* kClassName = "com.lumo.attribution.LumoAttribution";
  static constexpr const char* kAdminKeyHeader = "X-Lm-Admin-Key";
  static constexpr const char* kAdminSecretHeader = "X-Lm-Admin-Secret";

  // All from the main thread.
  static void setApiResponseListener(std::shared_ptr<ApiResponseListener> listener);
  static void init(void* activity, const std::string& serverUrl, const std::string& adminKey,
                   const std::string& adminSecret, std::shared_ptr<SdkInitializedListener> listener);
  static void reportLogin();
  static void getConfiguration(const std::string& key);
  static void reportImpression(const std::string& adType, const std::string& impressionJson);

  // The base URL calls go to; empty when the address given to init cannot be used.
  static std::string ServerUrl();
  // Calls sent and not answered yet.
  static size_t InFlight();
  // Forgets the server, the listeners and the calls in flight (tests).
  static void Reset();
};
