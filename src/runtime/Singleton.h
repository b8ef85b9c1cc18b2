#pragma once
// A plain object created once on first use, safely from any thread.
#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    T* p = sInstance.load(std::memory_order_acquire);
    if (!p) {
      std::lock_guard<std::mutex> guard(Lock);
      p = sInstance.load(std::memory_order_relaxed);
      if (!p) {
        sOwner = std::make_unique<T>();  // an exception leaves the lock and the instance empty
        p = sOwner.get();
        sInstance.store(p, std::memory_order_release);
      }
    }
    return *p;
  }

 protected:
  static inline std::mutex Lock;

 private:
  static inline std::atomic<T*> sInstance{nullptr};
  static inline std::unique_ptr<T> sOwner;
};
