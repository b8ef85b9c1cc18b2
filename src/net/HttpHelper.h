#pragma once
// Plain HTTP over libcurl: form-style POST and GET, blocking or on a small fixed pool of worker
// threads. Every request has time-outs and verifies TLS peers against the system's certificates;
// an answer larger than kMaxAnswerBytes is cut off as an error, so no server can exhaust memory.
// Callbacks of the async forms run on the worker thread: a caller that touches scene objects hands
// the work to the main thread itself.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HttpHelper {
 public:
  static constexpr const char* kFormContentType = "application/x-www-form-urlencoded;charset=utf-8";
  static constexpr size_t kMaxAnswerBytes = 1 << 20;

  struct AsyncReq {
    std::string Url;
    std::map<std::string, std::string> Args;
    std::function<void(const std::string&)> Handler;
    std::function<void()> ErrorHandler;
  };

  // One request as the layers above build it.
  struct Request {
    std::string method = "POST";
    std::string url;
    std::string body;
    std::string contentType = kFormContentType;
    std::vector<std::pair<std::string, std::string>> headers;  // values are never logged
  };
  struct Response {
    long status = 0;
    std::string body;
  };

  // Blocking: the answer text, "" for a status other than 200; transport errors throw HttpError.
  static std::string Post(const std::string& url, const std::map<std::string, std::string>& args);
  static std::string Get(const std::string& url, const std::map<std::string, std::string>& args);
  // Queued on the pool; return at once.
  static void PostAsync(const std::string& url, const std::map<std::string, std::string>& args,
                        std::function<void(const std::string&)> handler, std::function<void()> errorHandler);
  static void GetAsync(const std::string& url, const std::map<std::string, std::string>& args,
                       std::function<void(const std::string&)> handler, std::function<void()> errorHandler);

  // Sends one request and reads the whole answer, whatever its status; transport errors throw HttpError.
  static Response Send(const Request& request);

  // The pairs as key=value joined by "&", in the map's order, unescaped.
  static std::string FormText(const std::map<std::string, std::string>& args);
  // A server's text made fit for one log line: control bytes shown as '?', long texts cut.
  static std::string LogText(const std::string& text);

  // The pool every async request runs on.
  static void RunOnPool(std::function<void()> work);
  // Blocks until the pool has no work queued or running (tests, and the end of a run).
  static void WaitIdle();
  // Aborts transfers under way, drops queued work and stops the workers; later requests fail at once.
  static void Shutdown();

  // Time-out of connecting and of a stalled transfer, 10 s unless changed (tests shorten it).
  static void SetTimeoutMs(long ms);
  static long TimeoutMs();
};
