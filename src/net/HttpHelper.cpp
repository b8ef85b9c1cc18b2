/*
 * Sends HTTP requests through libcurl, either on the caller's thread or on a pool of worker
 * threads started by the first queued job. Post and Get build a Request, and Send performs it on a
 * curl handle of its own, with callbacks that gather the body and watch progress in a Transfer on
 * Send's stack. The async forms queue the same Post and Get and pass their exceptions to the error
 * handler. The time-out and the abort flag are atomics shared by the threads; Stop raises the
 * flag, which ends transfers under way.
 */
#include "net/HttpHelper.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"

namespace {

constexpr int kWorkers = 4;
constexpr size_t kLogChars = 300;

std::atomic<long> gTimeoutMs{10000};
std::atomic<bool> gAborting{false};

void GlobalInit() {
  // libcurl's global set-up is not safe beside other threads: done once, before the first worker.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class Pool {
 public:
  static Pool& Get() {
    static Pool pool;
    return pool;
  }

  // Starts the workers on the first job, and again on the first one after Stop has emptied
  // workers_. New threads block on mutex_ until this call releases it, so they find the job
  // already queued.
  void Run(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    if (workers_.empty()) {
      GlobalInit();
      gAborting = false;
      for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Loop(); });
    }
    queue_.push_back(std::move(work));
    wake_.notify_one();
  }

  // Must not be called from a job on the pool: that job counts in busy_, so the wait would never
  // end.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  }

  void Stop() {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      gAborting = true;
      stopping_ = true;
      queue_.clear();
      // Joining must happen outside the lock, since a worker needs mutex_ to leave its wait or to
      // finish its job. The swap leaves workers_ empty, so a later Run starts a new set.
      workers.swap(workers_);
      wake_.notify_all();
    }
    for (auto& t : workers) t.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    // Clearing the queue may have met WaitIdle's condition with no worker left to announce it.
    idle_.notify_all();
  }

  ~Pool() { Stop(); }

 private:
  void Loop() {
    while (true) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        work = std::move(queue_.front());
        queue_.pop_front();
        // Counted in the same locked step as the pop, so WaitIdle can't see an idle pool while a
        // job is between queue and worker.
        ++busy_;
      }
      // Runs unlocked, so a job may queue more work. An exception leaving the thread function
      // would end the whole program.
      try {
        work();
      } catch (const std::exception& e) {
        engine::Log::Error("HTTP worker: {}", e.what());
      }
      std::lock_guard lock(mutex_);
      --busy_;
      if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  int busy_ = 0;
  bool stopping_ = false;
};

struct Transfer {
  std::string body;
  bool tooLarge = false;
  bool stalled = false;
  bool cancelled = false;
  // Starts below any real byte count, so the first progress call, even with 0 bytes moved, counts
  // as a change and starts the stall clock.
  curl_off_t lastNow = -1;
  std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
  long timeoutMs = 0;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before the append, so body never grows past the limit: with 1,048,000 bytes held, a
  // block of 600 is refused, as 1,048,600 exceeds 1,048,576.
  if (t->body.size() + n > HttpHelper::kMaxAnswerBytes) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// Stops a transfer that has moved no byte for the time-out, or any transfer once the pool shuts down.
int OnProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
  auto* t = static_cast<Transfer*>(user);
  if (gAborting) {
    t->cancelled = true;
    return 1;
  }
  const auto now = std::chrono::steady_clock::now();
  // Upload and download count together, so a long upload is not a stall. With a time-out of 10000
  // ms, a sum that stays at 500 ends the transfer at the first call more than 10 s after the one
  // that first saw 500.
  if (dlnow + ulnow != t->lastNow) {
    t->lastNow = dlnow + ulnow;
    t->lastProgress = now;
    return 0;
  }
  if (now - t->lastProgress > std::chrono::milliseconds(t->timeoutMs)) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

struct CurlHandle {
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlHandle() {
    curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

nlohmann::json ArgsJson(const std::map<std::string, std::string>& args) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : args) j[k] = v;
  return j;
}

std::string OkAnswer(const HttpHelper::Response& r) { return r.status == 200 ? r.body : std::string(); }

}  // namespace

HttpHelper::Response HttpHelper::Send(const Request& request) {
  GlobalInit();
  if (gAborting) throw HttpError("the HTTP layer is shutting down");
  CurlHandle h;
  if (!h.easy) throw HttpError("libcurl could not start a request");
  Transfer t;
  t.timeoutMs = TimeoutMs();
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = h.easy;
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  // Worker threads must never get a signal from the resolver's time-out.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: its 3xx status comes back as the answer.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Peers are always verified (libcurl's default, stated so no one wonders); loopback never goes
  // through a proxy.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, t.timeoutMs);
  // A server that trickles bytes cannot hold a worker for ever.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 6 * t.timeoutMs);
  // Progress calls are off by default, and without them OnProgress could end neither a stalled
  // transfer nor one caught by a shutdown.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  h.headers = curl_slist_append(h.headers, ("Content-Type: " + request.contentType).c_str());
  // libcurl would otherwise wait a second for a "100 Continue" on larger bodies.
  h.headers = curl_slist_append(h.headers, "Expect:");
  for (const auto& [name, value] : request.headers) {
    h.headers = curl_slist_append(h.headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, h.headers);
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl doesn't copy the body; request outlives the transfer because curl_easy_perform
    // blocks. The explicit size lets the body hold zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  const CURLcode rc = curl_easy_perform(c);
  // The flags come first because curl reports only that a callback ended the transfer; they hold
  // the reason.
  if (t.tooLarge) throw HttpError(fmt::format("the answer is larger than {} bytes", kMaxAnswerBytes));
  if (t.cancelled) throw HttpError("cut short: the HTTP layer is shutting down");
  if (t.stalled) throw HttpError(fmt::format("timed out: nothing moved for {} ms", t.timeoutMs));
  // Comes from the connect limit or from the cap on the whole transfer, which is 60 s for a
  // time-out of 10000 ms.
  if (rc == CURLE_OPERATION_TIMEDOUT) throw HttpError(fmt::format("timed out: {}", errorText));
  if (rc != CURLE_OK) {
    throw HttpError(fmt::format("{} ({})", errorText[0] ? errorText : curl_easy_strerror(rc), curl_easy_strerror(rc)));
  }
  Response r;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  r.body = std::move(t.body);
  return r;
}

std::string HttpHelper::FormText(const std::map<std::string, std::string>& args) {
  std::string text;
  for (const auto& [k, v] : args) {
    if (!text.empty()) text += '&';
    text += k + "=" + v;
  }
  return text;
}

std::string HttpHelper::LogText(const std::string& text) {
  std::string out;
  const size_t n = std::min(text.size(), kLogChars);
  out.reserve(n + 40);
  for (size_t i = 0; i < n; ++i) {
    // Read as unsigned, so bytes from 0x80 up pass and UTF-8 text stays readable; as signed chars
    // they would be negative and fall below 0x20.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  // A text of 350 bytes gives its first 300 and then "… (350 bytes in all)".
  if (text.size() > n) out += fmt::format("… ({} bytes in all)", text.size());
  return out;
}

std::string HttpHelper::Post(const std::string& url, const std::map<std::string, std::string>& args) {
  engine::Log::Info("Post: url:{} {}", url, ArgsJson(args).dump());
  Request req;
  req.url = url;
  req.body = FormText(args);
  const std::string answer = OkAnswer(Send(req));
  engine::Log::Info("Post: url:{} resp:{}", url, LogText(answer));
  return answer;
}

std::string HttpHelper::Get(const std::string& url, const std::map<std::string, std::string>& args) {
  engine::Log::Info("Get: url:{} {}", url, ArgsJson(args).dump());
  Request req;
  req.method = "GET";
  req.url = url + "?" + FormText(args);
  const std::string answer = OkAnswer(Send(req));
  engine::Log::Info("Get: url:{} resp:{}", url, LogText(answer));
  return answer;
}

namespace {
void RunAsync(std::string (*call)(const std::string&, const std::map<std::string, std::string>&),
              HttpHelper::AsyncReq req) {
  HttpHelper::RunOnPool([call, req = std::move(req)] {
    std::string answer;
    try {
      answer = call(req.Url, req.Args);
    } catch (const std::exception& e) {
      engine::Log::Error("HTTP request to {} failed: {}", req.Url, e.what());
      if (req.ErrorHandler) req.ErrorHandler();
      return;
    }
    // A status other than 200 arrives here as an empty answer, not at ErrorHandler. The call
    // stands outside the try, so an exception from the handler is logged by the pool's Loop and
    // doesn't also trigger ErrorHandler.
    if (req.Handler) req.Handler(answer);
  });
}
}  // namespace

void HttpHelper::PostAsync(const std::string& url, const std::map<std::string, std::string>& args,
                           std::function<void(const std::string&)> handler, std::function<void()> errorHandler) {
  RunAsync(&HttpHelper::Post, AsyncReq{url, args, std::move(handler), std::move(errorHandler)});
}

void HttpHelper::GetAsync(const std::string& url, const std::map<std::string, std::string>& args,
                          std::function<void(const std::string&)> handler, std::function<void()> errorHandler) {
  RunAsync(&HttpHelper::Get, AsyncReq{url, args, std::move(handler), std::move(errorHandler)});
}

void HttpHelper::RunOnPool(std::function<void()> work) { Pool::Get().Run(std::move(work)); }
void HttpHelper::WaitIdle() { Pool::Get().WaitIdle(); }
void HttpHelper::Shutdown() { Pool::Get().Stop(); }
void HttpHelper::SetTimeoutMs(long ms) { gTimeoutMs = ms; }
long HttpHelper::TimeoutMs() { return gTimeoutMs; }
