#pragma once
// Carries HTTP results from the worker threads to the main thread: one task per frame, oldest first.
// The HTTP manager's scene object carries it, so it lives as long as requests can answer.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/World.h"

struct HttpSession;
class HttpRevPackage;

struct HttpTask {
  std::shared_ptr<HttpSession> session;
  std::shared_ptr<HttpRevPackage> revPackage;
  std::string respText;
  bool successed = true;
};

class HttpMainThread : public engine::Behaviour {
 public:
  // From any thread. Without a live instance the task is dropped with an error.
  static void PostTask(std::shared_ptr<HttpSession> session, std::shared_ptr<HttpRevPackage> revPackage,
                       std::string respText, bool successed);
  static bool HasInstance();
  static size_t PendingTasks();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::deque<HttpTask> tasksQueue;
  static inline HttpMainThread* instance_ = nullptr;
  // One lock for the instance and its queue. Re-entrant: a callback runs under it and may post again.
  static std::recursive_mutex& Lock();
};
