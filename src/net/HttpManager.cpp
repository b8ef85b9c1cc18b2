/*
 * Turns send packages into HTTP requests, allowing one in flight per API path. POST copies the
 * current settings into a Request and queues it; on a worker, Post asks the gatekeeper, registers
 * a session under the path and hands over to WebRequest, which sends, ends the session and judges
 * the answer. Outcomes with a readable code go to HttpMainThread's queue, while other errors call
 * back directly. The sessions and the gatekeeper pointer each have their own lock, and this code
 * releases both before it calls a caller's callback.
 */
#include "net/HttpManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "net/HttpMainThread.h"

struct HttpManager::Request {
  std::shared_ptr<HttpSendPackage> sendPackage;
  SuccessCallback onResponseSuccessed;
  TextCallback onResponseFailed;
  TextCallback onNetworkError;
  // Taken when the request is posted: the application may change them for later requests.
  std::string host;
  std::map<std::string, std::string> headers;
  std::shared_ptr<IHttpDataConvertor> convertor;
};

std::mutex& HttpManager::SessionLock() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::shared_ptr<HttpSession>>& HttpManager::HttpSessions() {
  static std::map<std::string, std::shared_ptr<HttpSession>> sessions;
  return sessions;
}

// Re-entrant, as the gatekeeper's hooks run under it and may themselves call HasResponser or
// ClearResponser.
std::recursive_mutex& HttpManager::ResponserLock() {
  static std::recursive_mutex m;
  return m;
}

void IHttpResponser::Awake() {
  gameObject().name = kObjectName;
  gameObject().world().DontDestroyOnLoad(gameObject());
  std::lock_guard guard(HttpManager::ResponserLock());
  HttpManager::HttpResponser = this;
}

void IHttpResponser::OnDestroy() {
  std::lock_guard guard(HttpManager::ResponserLock());
  // By the time this runs a successor may be installed, and its pointer must stay.
  if (HttpManager::HttpResponser == this) HttpManager::HttpResponser = nullptr;
}

void HttpManager::ClearResponser() {
  IHttpResponser* current = nullptr;
  {
    std::lock_guard guard(ResponserLock());
    // The pointer is cleared before the object is destroyed, so no worker can pick up a gatekeeper
    // on its way out.
    current = std::exchange(HttpResponser, nullptr);
  }
  if (current) current->gameObject().world().Destroy(current->gameObject());
}

bool HttpManager::HasResponser() {
  std::lock_guard guard(ResponserLock());
  return HttpResponser != nullptr;
}

void HttpManager::Awake() {
  gameObject().name = kObjectName;
  gameObject().world().DontDestroyOnLoad(gameObject());
  HttpManagerInstance = this;
  OnNotifyInitialize();
}

void HttpManager::OnNotifyInitialize() {
  // Results reach the main thread through the queue this object carries.
  if (!gameObject().GetComponent<HttpMainThread>()) gameObject().AddComponent<HttpMainThread>();
}

std::shared_ptr<HttpManager::Request> HttpManager::MakeRequest(std::shared_ptr<HttpSendPackage> sendPackage,
                                                               SuccessCallback ok, TextCallback failed,
                                                               TextCallback networkError) {
  auto request = std::make_shared<Request>();
  request->sendPackage = std::move(sendPackage);
  request->onResponseSuccessed = std::move(ok);
  request->onResponseFailed = std::move(failed);
  request->onNetworkError = std::move(networkError);
  request->host = HTTP_HOST_IP;
  request->headers = HTTPHeader;
  // Shared ownership keeps the convertor alive for this request even if Reset drops the installed
  // one.
  request->convertor = DataConvertor;
  return request;
}

void HttpManager::POST(std::shared_ptr<HttpSendPackage> sendPackage, SuccessCallback onResponseSuccessed,
                       TextCallback onResponseFailed, TextCallback onNetworkError) {
  if (!sendPackage) {
    engine::Log::Error("消息包不能为空");
    return;
  }
  // Creates the manager on first use; its Awake adds the queue that carries results. With no
  // current world the request is still queued.
  if (!HttpManagerInstance) {
    if (engine::World* world = engine::World::Current()) {
      world->CreateGameObject(kObjectName).AddComponent<HttpManager>();
    }
  }
  PostAsync(MakeRequest(std::move(sendPackage), std::move(onResponseSuccessed), std::move(onResponseFailed),
                        std::move(onNetworkError)));
}

void HttpManager::PostAsync(std::shared_ptr<Request> request) {
  HttpHelper::RunOnPool([request = std::move(request)] { AsyncPost(request); });
}

void HttpManager::AsyncPost(const std::shared_ptr<Request>& request) {
  try {
    // The result is ignored: a request refused for a busy path or by BREAK calls none of its
    // callbacks.
    Post(request);
  } catch (const std::exception& e) {
    engine::Log::Error("HTTP request {} failed: {}", request->sendPackage->MessageAPI, e.what());
  }
}

bool HttpManager::Post(std::shared_ptr<HttpSendPackage> sendPackage, SuccessCallback onResponseSuccessed,
                       TextCallback onResponseFailed, TextCallback onNetworkError) {
  if (!sendPackage) {
    engine::Log::Error("消息包不能为空");
    return false;
  }
  return Post(MakeRequest(std::move(sendPackage), std::move(onResponseSuccessed), std::move(onResponseFailed),
                          std::move(onNetworkError)));
}

bool HttpManager::Post(const std::shared_ptr<Request>& request) {
  const std::string& api = request->sendPackage->MessageAPI;
  if (HasSession(api)) return false;
  {
    std::lock_guard guard(ResponserLock());
    // Asked before the session is registered, so BREAK leaves the path free. With no gatekeeper
    // the request still goes out, but its success or failure is delivered only if one is installed
    // by the time the answer is judged.
    if (HttpResponser && HttpResponser->OnNotifyBeforePost(*request->sendPackage) == HttpResponseResult::BREAK) {
      return false;
    }
  }
  auto session = std::make_shared<HttpSession>();
  session->SessionName = api;
  // The gatekeeper hears each outcome it lets through, on the main thread, before the caller does.
  if (request->onResponseSuccessed) {
    session->OnResponseSuccessed = [cb = request->onResponseSuccessed](std::shared_ptr<HttpRevPackage> rev) {
      {
        std::lock_guard guard(ResponserLock());
        if (HttpResponser) HttpResponser->OnNotifyResponseSucceed(rev);
      }
      cb(std::move(rev));
    };
  }
  // Without a callback from the caller the session gets none, and then the gatekeeper isn't told
  // either. The same holds for success above.
  if (request->onResponseFailed) {
    session->OnResponseFailed = [cb = request->onResponseFailed](const std::string& answer) {
      {
        std::lock_guard guard(ResponserLock());
        if (HttpResponser) HttpResponser->OnNotifyResponseFailed(answer);
      }
      cb(answer);
    };
  }
  session->OnNetworkError = request->onNetworkError;
  {
    std::lock_guard guard(SessionLock());
    // Checked again under the lock: two workers may have passed the first look together.
    if (!HttpSessions().emplace(api, session).second) return false;
  }
  WebRequest(request, session);
  return true;
}

bool HttpManager::EndSession(const std::shared_ptr<HttpSession>& session) {
  std::lock_guard guard(SessionLock());
  auto it = HttpSessions().find(session->SessionName);
  // Comparing the pointers matters after a kill: if the path was killed and posted again, the
  // first request's late answer finds the second's session here and must not remove it.
  if (it == HttpSessions().end() || it->second != session) return false;
  HttpSessions().erase(it);
  return true;
}

void HttpManager::AddHeaders(HttpHelper::Request& request, const HttpSendPackage& package) {
  const auto text = package.ToHeaderJson();
  if (!text) return;
  const auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warn("Headers of {} are not a JSON object; none are sent", package.MessageAPI);
    return;
  }
  for (const auto& [name, value] : j.items()) {
    // A string goes out without its JSON quotes; other values keep their JSON form, so the number
    // 5 is sent as 5 and true as true.
    request.headers.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
  }
}

namespace {

// A structured "code" is never success; it is not printed either (a deep one would exhaust the stack).
std::string CodeText(const nlohmann::json& code) {
  // The string "0" and the number 0 both give "0" and count as success; 0.0 gives "0.0" and
  // doesn't.
  if (code.is_string()) return code.get<std::string>();
  return code.is_primitive() ? code.dump() : "(structured)";
}
}  // namespace

void HttpManager::WebRequest(const std::shared_ptr<Request>& request, const std::shared_ptr<HttpSession>& session) {
  const HttpSendPackage& package = *request->sendPackage;
  if (!request->convertor) {
    // The path stays busy until KillSession: nothing can be sent without a convertor.
    engine::Log::Error("请在HttpManager中配置一个数据转化器");
    return;
  }
  std::string answer;
  std::string error;
  try {
    HttpHelper::Request http;
    http.url = request->host + package.MessageAPI;
    // The common headers go only to the convertor here; AddHeaders takes the ones to send from the
    // package.
    http.body = request->convertor->ConvertSendNetDataToBytes(package, request->headers);
    http.contentType = request->convertor->ContentType();
    AddHeaders(http, package);
    engine::Log::Info("request data:{}", HttpHelper::LogText(package.ToJson().value_or("")));
    HttpHelper::Response response = HttpHelper::Send(http);
    if (response.status == 200) {
      answer = std::move(response.body);
    } else {
      error = fmt::format("HTTP status {}", response.status);
    }
  } catch (const std::exception& e) {
    // A standard exception while building or sending becomes text, so the code below still ends
    // the session and frees the path.
    error = e.what();
  }
  engine::Log::Info("request api:{}{}", request->host, package.MessageAPI);
  engine::Log::Info("Post: resp:{}", HttpHelper::LogText(answer));
  nlohmann::json parsed;
  if (error.empty()) {
    parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object()) {
      error = fmt::format("the answer is not a JSON object ({} bytes)", answer.size());
    } else if (!parsed.contains("code")) {
      error = "the answer has no \"code\"";
    }
  }
  // Killed requests stop here, with transport errors dropped as well as answers.
  if (!EndSession(session)) {
    engine::Log::Info("HTTP: the answer to {} came after its request was forgotten", package.MessageAPI);
    return;
  }
  // An empty error means parsed is an object that has "code", so the lookup can't insert a key. A
  // code of 0 leads to the convertor; 7 goes to the failure branch with the whole answer as its
  // text.
  if (error.empty() && CodeText(parsed["code"]) == "0") {
    std::shared_ptr<HttpRevPackage> filled;
    try {
      filled = request->convertor->FillRevNetData(package.RelevantRevPackage, answer);
    } catch (const std::exception& e) {
      error = std::string("the answer could not be read: ") + e.what();
    }
    if (error.empty()) {
      // HasResponser has released its lock before PostTask takes the queue's. Update takes the
      // queue's lock first and its callbacks then take the gatekeeper's, so holding both here
      // could deadlock.
      if (HasResponser() && session->OnResponseSuccessed) HttpMainThread::PostTask(session, filled, "", true);
      return;
    }
  } else if (error.empty()) {
    if (HasResponser() && session->OnResponseFailed) HttpMainThread::PostTask(session, nullptr, answer, false);
    return;
  }
  engine::Log::Warn("HTTP request {} failed: {}", package.MessageAPI, error);
  // Runs on the thread that called Post, a worker for requests made through POST, and doesn't
  // depend on a gatekeeper.
  if (session->OnNetworkError) session->OnNetworkError(error);
}

void HttpManager::KillSession(const std::string& netMsg) {
  std::lock_guard guard(SessionLock());
  // The transfer itself isn't stopped, but the path is free at once.
  HttpSessions().erase(netMsg);
}

void HttpManager::KillAllSession() {
  std::lock_guard guard(SessionLock());
  HttpSessions().clear();
}

bool HttpManager::HasSession(const std::string& api) {
  std::lock_guard guard(SessionLock());
  return HttpSessions().count(api) > 0;
}

size_t HttpManager::SessionCount() {
  std::lock_guard guard(SessionLock());
  return HttpSessions().size();
}

void HttpManager::Reset() {
  // Requests already queued keep the host, headers and convertor they copied, and can still
  // register sessions after this. The gatekeeper stays installed.
  KillAllSession();
  HTTPHeader.clear();
  HTTP_HOST_IP = "127.0.0.1";
  DataConvertor.reset();
  HttpManagerInstance.Reset();
}
