#pragma once
// The framework's message-oriented HTTP client. A send package names its API path; the installed
// convertor turns it into the body and the answer into a receive package; one request per API path
// is in flight at a time; the answer is a JSON object whose "code" decides success ("0", compared as
// text). Success and failure callbacks run on the main thread, and only while a responser (the
// gatekeeper) is installed; anything else that ends a request without a readable "code" (transport
// error, a status other than 200, an answer that is not a JSON object with "code") reaches the
// session's network-error callback on the worker thread. A request's path is free again before any
// of its callbacks runs, so a callback may post the same path again.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/World.h"
#include "net/HttpHelper.h"
#include "net/HttpPackage.h"
#include "net/HttpSession.h"

class IHttpDataConvertor {
 public:
  virtual ~IHttpDataConvertor() = default;
  virtual std::string ConvertSendNetDataToBytes(const HttpSendPackage& sendNetPackageJson,
                                                const std::map<std::string, std::string>& httpHeader) = 0;
  virtual std::shared_ptr<HttpRevPackage> FillRevNetData(std::shared_ptr<HttpRevPackage> relevantRevPackage,
                                                         const std::string& revNetPackageJson) = 0;
  // The media type of the bodies it makes.
  virtual std::string ContentType() const { return HttpHelper::kFormContentType; }
};

enum class HttpResponseResult : int { BREAK = 0, CONTINUE = 1 };

// The gatekeeper: asked before each request (on the worker thread), told each outcome it delivers.
class IHttpResponser : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "_lm_http_responser";
  virtual HttpResponseResult OnNotifyBeforePost(const HttpSendPackage& sendPackage) = 0;
  virtual void OnNotifyResponseSucceed(const std::shared_ptr<HttpRevPackage>& /*revPackage*/) {}
  virtual void OnNotifyResponseFailed(const std::string& /*e*/) {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class HttpManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "_lm_http_request";
  using SuccessCallback = std::function<void(std::shared_ptr<HttpRevPackage>)>;
  using TextCallback = std::function<void(const std::string&)>;

  // Installed by the application before its first request; each request takes them as they are
  // when it is posted.
  static inline std::map<std::string, std::string> HTTPHeader;
  static inline std::string HTTP_HOST_IP = "127.0.0.1";
  static inline std::shared_ptr<IHttpDataConvertor> DataConvertor;
  static inline engine::Ref<HttpManager> HttpManagerInstance;

  // The entry point, from the main thread: queues the request and returns at once.
  static void POST(std::shared_ptr<HttpSendPackage> sendPackage, SuccessCallback onResponseSuccessed,
                   TextCallback onResponseFailed, TextCallback onNetworkError);
  // Blocking form of one request: false when it is refused (its path is busy, or the gatekeeper
  // answers BREAK); otherwise it runs to its end and answers true.
  static bool Post(std::shared_ptr<HttpSendPackage> sendPackage, SuccessCallback onResponseSuccessed,
                   TextCallback onResponseFailed, TextCallback onNetworkError);

  template <class T>
  static T* SetResponser() {
    ClearResponser();
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return &world->CreateGameObject(IHttpResponser::kObjectName).AddComponent<T>();
  }
  static void ClearResponser();
  static bool HasResponser();

  // Forgets a request in flight: its late answer finds no session and calls nothing.
  static void KillSession(const std::string& netMsg);
  static void KillAllSession();
  static bool HasSession(const std::string& api);
  static size_t SessionCount();

  // The default host, no convertor or headers, no sessions (tests).
  static void Reset();

  void OnNotifyInitialize();

 protected:
  void Awake() override;

 private:
  friend class IHttpResponser;
  struct Request;
  static void PostAsync(std::shared_ptr<Request> request);
  static void AsyncPost(const std::shared_ptr<Request>& request);
  static bool Post(const std::shared_ptr<Request>& request);
  static void WebRequest(const std::shared_ptr<Request>& request, const std::shared_ptr<HttpSession>& session);
  // The package's header object, pair by pair; the values are never logged.
  static void AddHeaders(HttpHelper::Request& request, const HttpSendPackage& package);
  static std::shared_ptr<Request> MakeRequest(std::shared_ptr<HttpSendPackage> sendPackage, SuccessCallback ok,
                                              TextCallback failed, TextCallback networkError);
  // Ends the session if it is still the one registered under its path; false when it was killed.
  static bool EndSession(const std::shared_ptr<HttpSession>& session);

  static std::mutex& SessionLock();
  static std::map<std::string, std::shared_ptr<HttpSession>>& HttpSessions();
  // The installed gatekeeper, guarded so a worker never asks one that is being destroyed.
  static std::recursive_mutex& ResponserLock();
  static inline IHttpResponser* HttpResponser = nullptr;
};
