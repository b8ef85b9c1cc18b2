#pragma once
// The application object: one for the whole process, named so the native SDK can address it, and
// kept across scene loads. Native messages reach the game through Native_Callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

class LMApplication : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "_LMLibraryKiln_";
  static LMApplication* AppInstance() { return sAppInstance.get(); }

  using Listener = std::function<void()>;
  static int AddDidEnterBackground(Listener l);
  static void RemoveDidEnterBackground(int id);
  static int AddWillEnterForeground(Listener l);
  static void RemoveWillEnterForeground(int id);

  // One message from the native SDK: "tag#$#value#$#action". Anything else is dropped.
  void Native_Callback(const std::string& param);
  // Sees every well-formed message just before it is handled, for tests and debugging.
  using MessageWatcher = std::function<void(int tag, const std::string& value, int action)>;
  static inline MessageWatcher messageWatcher;

  virtual void SuperOnAwake();
  virtual void SuperOnStart() {}
  virtual void SuperLateUpdate() {}
  virtual void ApplicationDidEnterBackground();
  virtual void ApplicationWillEnterForeground();
  virtual void OnApplicationStart() {}

 protected:
  void Awake() override;
  void Start() override { SuperOnStart(); }
  void Update() override;
  void LateUpdate() override { SuperLateUpdate(); }
  void OnDestroy() override;

  bool valid_ = false;  // false for a second copy, which stays inert

 private:
  static inline engine::Ref<LMApplication> sAppInstance;
  using Listeners = std::vector<std::pair<int, Listener>>;
  static Listeners& Background();
  static Listeners& Foreground();
  static inline int sNextListener = 1;
};

class ApplicationScene : public LMApplication {
 public:
  void SuperOnAwake() override;

 protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
};
