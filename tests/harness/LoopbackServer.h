#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, for tests of the game's HTTP traffic.
// Handlers are registered by path; each request is counted. A handler may Hold() until the test
// calls Release(), which makes "still in flight" and "timed out" exact instead of a race.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "harness/TestWorld.h"

namespace harness {

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void Post(const std::string& path, Handler handler) {
    server_.Post(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
      Count(path, req);
      handler(req, res);
    });
  }
  void Get(const std::string& path, Handler handler) {
    server_.Get(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
      Count(path, req);
      handler(req, res);
    });
  }
  // An answer with this body and status.
  static Handler Answer(std::string body, int status = 200) {
    return [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    };
  }

  // In a handler: waits until the test releases the server.
  void Hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits (with a generous bound) until `n` handlers hold.
  bool WaitHeld(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [this, n] { return held_ >= n; });
  }

  int Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }
  struct Seen {
    std::string target;
    std::string body;
    httplib::Headers headers;
  };
  // The last request on a path.
  Seen Last(const std::string& path) {
    std::lock_guard lock(mutex_);
    return last_[path];
  }

 private:
  void Count(const std::string& path, const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
    last_[path] = Seen{req.target, req.body, req.headers};
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  bool released_ = false;
  std::map<std::string, int> counts_;
  std::map<std::string, Seen> last_;
};

// Steps the world until `done` holds, for at most 20 s of wall time: the answer comes from another
// thread, so the bound is generous and the test waits on the outcome, never on a duration.
inline bool PumpUntil(TestWorld& world, const std::function<bool()>& done, float dt = 1.0f / 60.0f) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    world.Step(1, dt);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace harness
