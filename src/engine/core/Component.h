#pragma once
// Components attach to a GameObject. Behaviours are the components that receive per-frame
// notifications and own timed calls and routines.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name; }
  const std::string& tag() const { return owner_->tag; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between the enable and the disable notification.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

 protected:
  // Lifecycle: Awake once when the object first becomes active (even if the component is disabled),
  // then OnEnable / OnDisable as it goes live and back, Start once before its first frame update,
  // OnDestroy when it is destroyed after having been awake.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool isBehaviour_ = false;
  bool destroying_ = false;
  int listIndex_ = -1;  // slot in the world's behaviour list while live
};

// Handle of a started routine, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  ~Behaviour() override;

  // Delayed and repeating calls on game time. They survive disabling and end with the behaviour.
  void Invoke(std::string key, std::function<void()> fn, float delay);
  void InvokeRepeating(std::string key, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(std::string_view key);
  void CancelInvoke();
  bool IsInvoking(std::string_view key) const;

  // Routines run until they finish, StopCoroutine, or the object is deactivated or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

 protected:
  friend class World;
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // Also called with true right after Start while the application has focus.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 public:
  // Entry points for engine systems (physics) that deliver contacts after a step.
  void SendCollisionEnter(const Collision& c) { OnCollisionEnter(c); }
  void SendTriggerEnter(Collider& other) { OnTriggerEnter(other); }
};

}  // namespace engine
