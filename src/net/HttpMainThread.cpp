/*
 * Holds finished HTTP results in a queue that worker threads fill through PostTask and the one
 * registered instance empties in Update, with a single lock over both the queue and the instance
 * pointer.
 */
#include "net/HttpMainThread.h"

#include "engine/core/Log.h"
#include "net/HttpSession.h"

std::recursive_mutex& HttpMainThread::Lock() {
  static std::recursive_mutex m;
  return m;
}

void HttpMainThread::Awake() {
  std::lock_guard guard(Lock());
  if (instance_ && instance_ != this) {
    engine::Log::Warn("A second HttpMainThread stays idle");
    return;
  }
  instance_ = this;
}

void HttpMainThread::OnDestroy() {
  std::lock_guard guard(Lock());
  if (instance_ == this) instance_ = nullptr;
}

bool HttpMainThread::HasInstance() {
  std::lock_guard guard(Lock());
  return instance_ != nullptr;
}

size_t HttpMainThread::PendingTasks() {
  std::lock_guard guard(Lock());
  return instance_ ? instance_->tasksQueue.size() : 0;
}

void HttpMainThread::PostTask(std::shared_ptr<HttpSession> session, std::shared_ptr<HttpRevPackage> revPackage,
                              std::string respText, bool successed) {
  std::lock_guard guard(Lock());
  if (!instance_) {
    engine::Log::Error("PostTask failed because instance_ is null");
    return;
  }
  instance_->tasksQueue.push_back(HttpTask{std::move(session), std::move(revPackage), std::move(respText), successed});
}

void HttpMainThread::Update() {
  std::lock_guard guard(Lock());
  if (instance_ != this || tasksQueue.empty()) return;
  // The task leaves the queue before its callback, which may post another. The lock stays held
  // through the callback, so workers calling PostTask wait meanwhile.
  HttpTask task = std::move(tasksQueue.front());
  tasksQueue.pop_front();
  if (!task.session) return;
  if (task.successed) {
    // A success with a null package, like a failure with empty text below, is dropped without a
    // callback.
    if (task.session->OnResponseSuccessed && task.revPackage) task.session->OnResponseSuccessed(task.revPackage);
  } else if (task.session->OnResponseFailed && !task.respText.empty()) {
    task.session->OnResponseFailed(task.respText);
  }
}
