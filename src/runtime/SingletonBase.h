#pragma once
// The two ways the game reaches a manager by Instance():
//  - SingletonBase<T>: global managers and tables, components of one holder object,
//    "GlobalSingleton", that survives scene loads. Instance() finds or creates the holder and the
//    component; Setup() is called explicitly at start-up, never by the base.
//  - MonoSingleton<T>: scene-wide controllers. Each registers itself as Instance when it wakes; the
//    reference reads empty once its object is destroyed, so nothing outlives its scene.
// Callers that need a scene controller which may be missing go through app/Managers.h.
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

template <class T>
class SingletonBase : public engine::Behaviour {
 public:
  static T& Instance() {
    if (T* live = mInstance.get()) return *live;
    engine::World* world = engine::World::Current();
    if (!world) {
      // Thrown, not dereferenced: the frame loop logs game errors and goes on.
      const std::string name(engine::TypeRegistry::Global().NameOf<T>());
      engine::Log::Error("{}: no world is running to hold the global managers", name);
      throw std::logic_error(name + " asked for outside a running world");
    }
    if (!globalObj) {
      engine::GameObject* holder = world->FindIncludingInactive("GlobalSingleton");
      if (!holder) {
        holder = &world->CreateGameObject("GlobalSingleton");
        world->DontDestroyOnLoad(*holder);
      }
      globalObj = holder;
    }
    T* found = world->FindObjectOfType<T>();
    mInstance = found ? found : &globalObj->template AddComponent<T>();
    return *mInstance;
  }
  static bool HasInstance() { return static_cast<bool>(mInstance); }

  virtual void Setup() = 0;

 protected:
  static inline engine::Ref<T> mInstance;
  static inline engine::Ref<engine::GameObject> globalObj;
};

// A scene behaviour that registers itself as Instance when created. Base is the behaviour class T
// builds on (a panel derives from UIPanelBase); T's own wake-up work goes in OnAwake().
template <class T, class Base = engine::Behaviour>
class MonoSingleton : public Base {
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
