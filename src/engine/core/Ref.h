#pragma once
// Weak handles: a Ref reads as empty once its target is destroyed, so observers never dangle.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The life token expires when the object is destroyed.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  void MarkDead() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.token()) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      life_ = target->LifeToken();
    } else {
      life_.reset();
    }
  }

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  const std::weak_ptr<const void>& token() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
