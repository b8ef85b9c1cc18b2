#include "runtime/MainThread.h"

#include "engine/core/Log.h"

MainThread* MainThread::instance_ = nullptr;
std::mutex MainThread::instanceLock_;

void MainThread::Awake() {
  std::lock_guard guard(instanceLock_);
  instance_ = this;
}

void MainThread::OnDestroy() {
  std::lock_guard guard(instanceLock_);
  if (instance_ == this) instance_ = nullptr;
}

void MainThread::PostTask(std::any arg, Handler handler) {
  // Held while posting so the instance cannot be destroyed under a poster on another thread.
  std::lock_guard guard(instanceLock_);
  if (!instance_) {
    engine::Log::Error("PostTask failed because instance_ is null");
    return;
  }
  instance_->PostTask_(std::move(arg), std::move(handler));
}

void MainThread::PostTask_(std::any arg, Handler handler) {
  std::lock_guard guard(lock_);
  tasksQueue.push_back(Task{std::move(handler), std::move(arg)});
}

size_t MainThread::pendingTasks() {
  std::lock_guard guard(lock_);
  return tasksQueue.size();
}

void MainThread::Update() {
  // The task leaves the queue under the lock and runs outside it: a handler that posts takes the
  // instance lock, which a poster on another thread may hold while it waits for this one.
  Task task;
  {
    std::lock_guard guard(lock_);
    if (tasksQueue.empty()) return;
    task = std::move(tasksQueue.front());
    tasksQueue.pop_front();
  }
  if (task.handler) task.handler(std::move(task.arg));
}
