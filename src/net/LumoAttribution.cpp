/*
 * Sends three kinds of call to the attribution server as JSON POSTs and hands the answers to one
 * listener. A call goes through Send, which marks its path as in flight and posts it; the
 * callbacks end in Finish, which clears the mark, tells the listener and starts the next waiting
 * impression. The shared State has no lock, so it is touched on the main thread only, and a
 * network error is first posted there from the worker. init must supply a usable address before a
 * call can leave; until then Send reports a failure at once.
 */
#include "net/LumoAttribution.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "net/HttpMainThread.h"
#include "net/HttpManager.h"
#include "sdk/SettingsFile.h"

namespace {

// Counts waiting reports only; with the one on the wire, up to 33 are held.
constexpr size_t kMaxQueuedImpressions = 32;
constexpr const char* kImpressionPath = "reportImpression";

// Bodies are JSON; an answer is kept as the text it came as, for the listener to read.
class JsonConvertor : public IHttpDataConvertor {
 public:
  std::string ConvertSendNetDataToBytes(const HttpSendPackage& package,
                                        const std::map<std::string, std::string>&) override {
    return package.ToJson().value_or("{}");
  }
  std::shared_ptr<HttpRevPackage> FillRevNetData(std::shared_ptr<HttpRevPackage> relevant,
                                                 const std::string& answer) override;
  std::string ContentType() const override { return "application/json;charset=utf-8"; }
};

class AnswerPackage : public HttpRevPackage {
 public:
  std::string text;
};

std::shared_ptr<HttpRevPackage> JsonConvertor::FillRevNetData(std::shared_ptr<HttpRevPackage> relevant,
                                                              const std::string& answer) {
  // The cast gives null for a missing package or one of another type; a new one then takes its
  // place, so the result is never null.
  auto filled = std::dynamic_pointer_cast<AnswerPackage>(relevant);
  if (!filled) filled = std::make_shared<AnswerPackage>();
  filled->text = answer;
  return filled;
}

class CallPackage : public HttpSendPackage {
 public:
  nlohmann::json body;
  std::string adminKey;
  std::string adminSecret;
  std::optional<std::string> ToJson() const override { return body.dump(); }
  std::optional<std::string> ToHeaderJson() const override {
    return nlohmann::json{{LumoAttribution::kAdminKeyHeader, adminKey},
                          {LumoAttribution::kAdminSecretHeader, adminSecret}}
        .dump();
  }
};

// The service lets every request through; it is installed only when the application has none.
class OpenResponser : public IHttpResponser {
 public:
  HttpResponseResult OnNotifyBeforePost(const HttpSendPackage&) override { return HttpResponseResult::CONTINUE; }
};

// Everything the service remembers between calls. inFlight holds paths, not method names, and
// impressions holds the bodies that wait for the report path to come free, oldest first.
struct State {
  std::string url;
  std::string adminKey;
  std::string adminSecret;
  std::shared_ptr<ApiResponseListener> listener;
  std::set<std::string> inFlight;
  std::deque<nlohmann::json> impressions;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
State& S() {
  static State s;
  return s;
}

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// https to anywhere; plain http only to this machine (the development server).
bool UsableUrl(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string name = url.substr(0, scheme);
  const size_t hostStart = scheme + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // An @ would put user information before the real host, and the text up to a colon could then
  // pass for the host, so such addresses are refused.
  if (host.empty() || host.find('@') != std::string::npos) return false;
  if (host.front() == '[') {
    // Cuts off the port after a bracketed IPv6 host: "[::1]:8080" becomes "[::1]". Without a
    // closing bracket find gives npos, npos + 1 wraps to 0, and the empty host is refused below.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return false;
  // The comparison is case-sensitive, so the scheme must be written in lower case.
  return name == "https" || (name == "http" && IsLoopbackHost(host));
}

void Answer(const std::string& method, bool success, const std::string& data) {
  // The local copy keeps the listener alive through the call, even if it replaces itself or calls
  // Reset from inside onApiResponse.
  if (auto listener = S().listener) listener->onApiResponse(method, success, data);
}

void Send(const std::string& method, const std::string& path, nlohmann::json body);

void Finish(const std::string& method, const std::string& path, bool success, const std::string& data) {
  // The path is freed before the listener runs, so the listener may repeat the same call from
  // inside its callback.
  S().inFlight.erase(path);
  Answer(method, success, data);
  // The listener may just have sent a new report itself. The path is then busy again, and the
  // queue waits for that one to finish.
  if (path == kImpressionPath && !S().impressions.empty() && !S().inFlight.count(path)) {
    nlohmann::json next = std::move(S().impressions.front());
    S().impressions.pop_front();
    Send(kImpressionPath, kImpressionPath, std::move(next));
  }
}

void Send(const std::string& method, const std::string& path, nlohmann::json body) {
  State& s = S();
  if (s.url.empty()) {
    Answer(method, false, "no server address");
    return;
  }
  // Paths are compared, so configurations for two different keys can be on their way together. A
  // repeated call that is left out gets no callback of its own.
  if (s.inFlight.count(path)) {
    if (path == kImpressionPath) {
      // One report at a time on the wire; the rest wait their turn, the oldest dropped past the cap.
      if (s.impressions.size() >= kMaxQueuedImpressions) {
        engine::Log::Warn("Attribution service: {} impressions wait already; the oldest is dropped",
                          s.impressions.size());
        s.impressions.pop_front();
      }
      s.impressions.push_back(std::move(body));
    } else {
      engine::Log::Info("Attribution service: {} still waits for its answer; this call is left out", path);
    }
    return;
  }
  auto package = std::make_shared<CallPackage>();
  package->MessageAPI = path;
  package->body = std::move(body);
  package->adminKey = s.adminKey;
  package->adminSecret = s.adminSecret;
  package->RelevantRevPackage = std::make_shared<AnswerPackage>();
  // Marked before POST: should a callback run during that call, Finish finds the mark and removes
  // it. Marked afterwards, the path would stay busy for good.
  s.inFlight.insert(path);
  HttpManager::POST(
      package,
      [method, path](std::shared_ptr<HttpRevPackage> rev) {
        // A convertor installed by the application may return another package type; the call still
        // counts as a success, with empty text.
        auto answer = std::dynamic_pointer_cast<AnswerPackage>(rev);
        Finish(method, path, true, answer ? answer->text : std::string());
      },
      [method, path](const std::string& answer) { Finish(method, path, false, answer); },
      [method, path](const std::string& error) {
        // On the worker thread: the failure is handed to the main thread like any other answer.
        auto session = std::make_shared<HttpSession>();
        // Finish changes the unlocked State, so it must not run here. A session made for this one
        // failure carries it to the main thread.
        session->SessionName = path;
        session->OnResponseFailed = [method, path](const std::string& text) { Finish(method, path, false, text); };
        HttpMainThread::PostTask(session, nullptr, "network error: " + error, false);
      });
}

}  // namespace

void LumoAttribution::setApiResponseListener(std::shared_ptr<ApiResponseListener> listener) {
  S().listener = std::move(listener);
}

void LumoAttribution::init(void* /*activity*/, const std::string& serverUrl, const std::string& adminKey,
                           const std::string& adminSecret, std::shared_ptr<SdkInitializedListener> listener) {
  State& s = S();
  s.adminKey = adminKey;
  s.adminSecret = adminSecret;
  // Cleared first, so a second init with an unusable address also stops calls to the earlier
  // server.
  s.url.clear();
  if (serverUrl.empty()) {
    // The desktop build ships without a server: a state, not a fault.
    engine::Log::Info("Attribution service: no server address (A_LmUrl); every call reports a failure");
  } else if (!UsableUrl(serverUrl)) {
    engine::Log::Warn("Attribution service: A_LmUrl \"{}\" is not an https address (plain http goes to this machine "
                      "only); every call reports a failure",
                      HttpHelper::LogText(serverUrl));
  } else {
    // The base always ends in a slash, because the paths are written without a leading one.
    s.url = serverUrl.back() == '/' ? serverUrl : serverUrl + "/";
    HttpManager::HTTP_HOST_IP = s.url;
    // HttpManager is shared with the application, so a convertor or responser already installed
    // there is kept.
    if (!HttpManager::DataConvertor) HttpManager::DataConvertor = std::make_shared<JsonConvertor>();
    if (!HttpManager::HasResponser()) HttpManager::SetResponser<OpenResponser>();
    engine::Log::Info("Attribution service: started for {}", s.url);
  }
  // Also told when the address was refused: initialised does not mean that a server can be
  // reached.
  if (listener) listener->onInitialized();
}

void LumoAttribution::reportLogin() {
  Send("reportLogin", "reportLogin",
       {{"bundle_id", SettingsFile::String("A_BundleID", "")},
        {"version_code", SettingsFile::Int("versionCode", 1)},
        {"platform", "desktop"}});
}

void LumoAttribution::getConfiguration(const std::string& key) {
  Send("getConfiguration", "getConfiguration/" + key, {{"key", key}});
}

void LumoAttribution::reportImpression(const std::string& adType, const std::string& impressionJson) {
  // With exceptions switched off, text that is not JSON comes back as a discarded value instead of
  // throwing. Valid JSON is nested as a structure, so the server does not have to parse a string
  // inside the body.
  auto impression = nlohmann::json::parse(impressionJson, nullptr, false);
  if (impression.is_discarded()) impression = impressionJson;  // sent as the text it is
  Send(kImpressionPath, kImpressionPath, {{"ad_type", adType}, {"impression", std::move(impression)}});
}

std::string LumoAttribution::ServerUrl() { return S().url; }
// Impressions still waiting in the queue are not counted.
size_t LumoAttribution::InFlight() { return S().inFlight.size(); }

// Clears this service's own state only; the address, convertor and responser given to HttpManager
// stay in place.
void LumoAttribution::Reset() { S() = State{}; }
