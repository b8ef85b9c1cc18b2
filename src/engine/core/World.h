#pragma once
// The world owns every object, runs the frame in a fixed order, and holds the clock, the scheduler,
// the scenes and the engine systems (input, physics, tweens, rendering, audio).
//
// One frame, in this order:
//   input → fixed steps (FixedUpdate, then systems' fixed step) → Update → timers and routines
//   → tweens → LateUpdate → render → deferred destroys → scene loading
//
// A suspended world (an app under a full-screen video, or paused in the background) keeps only its
// clock that always runs (runTime) and the systems that run while suspended (input, rendering,
// display, audio, stores, the overlay above the game): no fixed steps, behaviours, invokes, routines,
// tweens, destroys or scene loads, and the game's clocks (time, unscaledTime, frameCount) stand
// still, so nothing jumps after.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

union SDL_Event;

namespace engine {

class World;

// An engine service driven from the frame loop. Each hook is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // The world that owns this system, set when it is added, before OnAdded.
  World& world() const { return *world_; }
  // Set-up that needs the world (the constructor runs before the system knows it).
  virtual void OnAdded() {}
  virtual void OnEvent(const SDL_Event& /*event*/) {}
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnTweens() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  // Systems that keep the platform going under a suspended game answer true.
  virtual bool RunsWhileSuspended() const { return false; }

 private:
  friend class World;
  World* world_ = nullptr;
};

struct WorldOptions {
  uint64_t seed = 0;
  bool randomSeed = true;  // ignore `seed` and draw one
  bool headless = true;
  std::string dataDir;
  // Where a headless world's calendar starts, in milliseconds since 1970 (universal time); empty: the
  // machine's clock when the world is made. A window always reads the machine's clock.
  std::optional<int64_t> calendarStart;
};

class World {
 public:
  explicit World(const WorldOptions& options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static facades (Time, Application, Random, Find) read. The newest live one.
  static World* Current();

  // Objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // An active object by name, or by path ("Canvas/MenuPanel/btn").
  GameObject* Find(std::string_view nameOrPath) const;
  // The first object with this name, active or not, in loaded scenes.
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* FindById(uint64_t id) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || !o->scene_ || !o->scene_->isLoaded()) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || !o->scene_ || !o->scene_->isLoaded()) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      o->GetComponents(out);
    }
  }
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The frame
  void Frame(float realDeltaSeconds);
  // Application reports from the platform: delivered to every live behaviour.
  void ReportFocus(bool hasFocus);
  // A paused application's game stands still, as a phone app's does in the background: the world
  // is suspended until the pause ends, whatever SetSuspended says meanwhile.
  void ReportPause(bool paused);
  void ReportQuit();
  // Suspends or resumes the game from the next frame on; the frame under way finishes as it began.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_ || app_.isPaused; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  ApplicationState& app() { return app_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }

  // One system of each type; asked for by its exact type, through a slot per type.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    static_assert(std::is_final_v<T>, "systems are found by their exact type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.world_ = this;
    const size_t slot = SystemSlot<T>();
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &ref;
    systems_.push_back(std::move(owned));
    ref.OnAdded();
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
  }
  // The system of type T, added on first use: components that need a system (a collider needs
  // physics, a tween needs the tween runner) reach it this way, so any world has what it uses.
  template <class T>
  T& GetOrAddSystem() {
    if (T* existing = GetSystem<T>()) return *existing;
    return AddSystem<T>();
  }
  void DispatchEvent(const SDL_Event& event);

  // Scheduling, used through Behaviour's methods.
  void AddInvoke(Behaviour& owner, std::string key, std::function<void()> fn, float delay, float rate);
  void CancelInvokes(const Behaviour& owner, std::string_view key, bool all);
  bool IsInvoking(const Behaviour& owner, std::string_view key) const;
  Coroutine StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(const Behaviour& owner, uint64_t id, bool all);
  size_t routineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class SceneManager;
  friend class ObjectBuilder;

  struct Invocation {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    std::string key;
    std::function<void()> fn;
    double due;
    float rate;  // < 0: once
    bool cancelled = false;
  };
  struct RoutineEntry {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    uint64_t id;
    Routine::Handle root;
    std::unique_ptr<RoutineWait> waitRecord;  // stable while the routine list grows
    bool stopped = false;
  };

  GameObject& NewObject(std::string name, Transform* parent, Scene* scene, bool held = false);
  // Runs Awake/OnEnable or OnDisable as the component's live state should change.
  void RefreshComponent(Component& c);
  void RegisterBehaviour(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  void RunPendingStarts();
  void SuspendedFrame();
  void RunFixedSteps();
  void RunScheduler();
  void ResumeRoutine(size_t index);
  void PurgeRoutines();
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void CompactLists();
  void ReleaseHold(GameObject& root);
  void UnloadScene(Scene& scene);
  template <class F>
  void ForEachLiveBehaviour(const char* what, F&& f);
  // By index: a hook may add a system (a component reaching its system on first use).
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }

  TimeState time_;
  bool suspended_ = false;
  ApplicationState app_;
  Random random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemBySlot_;
  static size_t NextSystemSlot();
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  std::vector<std::unique_ptr<GameObject>> objects_;
  uint64_t nextObjectId_ = 1;

  std::vector<Behaviour*> behaviours_;  // live behaviours; destroyed or disabled ones leave nullptr
  bool behavioursHoles_ = false;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startScratch_;
  double fixedAccumulator_ = 0.0;

  std::vector<Invocation> invokes_;
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;

  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  World* previous_ = nullptr;
};

// Free functions in the engine's usual spelling, routed to the object's world.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
