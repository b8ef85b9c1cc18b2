#pragma once
// Hands work from any thread to the main thread: one task per frame, oldest first.
#include <any>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/World.h"

class MainThread : public engine::Behaviour {
 public:
  using Handler = std::function<void(std::any)>;

  // From any thread. Without a live MainThread the task is dropped with an error.
  static void PostTask(std::any arg, Handler handler);
  void PostTask_(std::any arg, Handler handler);
  size_t pendingTasks();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Task {
    Handler handler;
    std::any arg;
  };
  // Guards the queue only; no task runs while it is held.
  std::mutex lock_;
  std::deque<Task> tasksQueue;
  static MainThread* instance_;
  static std::mutex instanceLock_;
};
