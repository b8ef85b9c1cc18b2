#pragma once
// Global managers and tables: components of one holder object, "GlobalSingleton", that survives scene
// loads. Instance() finds or creates the holder and the component; Setup() is called explicitly at
// start-up, never by the base.
#include "engine/core/World.h"

template <class T>
class SingletonBase : public engine::Behaviour {
 public:
  static T& Instance() {
    engine::World& world = *engine::World::Current();
    if (!globalObj) {
      engine::GameObject* holder = world.FindIncludingInactive("GlobalSingleton");
      if (!holder) {
        holder = &world.CreateGameObject("GlobalSingleton");
        world.DontDestroyOnLoad(*holder);
      }
      globalObj = holder;
    }
    if (!mInstance) {
      T* found = world.FindObjectOfType<T>();
      mInstance = found ? found : &globalObj->template AddComponent<T>();
    }
    return *mInstance;
  }
  static bool HasInstance() { return static_cast<bool>(mInstance); }

  virtual void Setup() = 0;

 protected:
  static inline engine::Ref<T> mInstance;
  static inline engine::Ref<engine::GameObject> globalObj;
};

// A scene behaviour that registers itself as Instance when created.
template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() { return sInstance.get(); }

 protected:
  void Awake() override {
    sInstance = static_cast<T*>(this);
    OnAwake();
  }
  virtual void OnAwake() {}

 private:
  static inline engine::Ref<T> sInstance;
};
