/*
 * Runs a world of game objects frame by frame, from their creation to their teardown. Frame sets
 * the clocks, then goes through input, starts, fixed steps, Update, delayed calls and routines,
 * tweens, LateUpdate, rendering and destruction. RefreshComponent decides which components are
 * live and feeds behaviours_ and pendingStart_, the lists that the frame walks. Game code can
 * change these lists while they are being walked, so removal mostly marks or empties an entry, and
 * the erasing is left to RunScheduler, PurgeRoutines, CompactLists and FlushDestroys.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Set only while a routine is being resumed: it is that routine's wait record, handed out by
// CurrentRoutineWait. PurgeRoutines reads it as the sign that a routine is running.
RoutineWait* g_routineWait = nullptr;

// An error thrown by game code is logged and the frame goes on, as a player would expect of a game.
template <class F>
void Guarded(const Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of \"{}\" failed: {}", what, c.gameObject().name, e.what());
  }
}
}  // namespace

RoutineWait* detail::CurrentRoutineWait() { return g_routineWait; }
double detail::GameTimeNow() { return g_current ? g_current->time().time : 0.0; }
double detail::RealTimeNow() { return g_current ? g_current->time().unscaledTime : 0.0; }

// Called while the coroutine's exception is being handled, so the bare throw brings the error back
// to find its type. It is logged here and does not reach whoever resumed the routine.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine stopped with an error: {}", e.what());
  } catch (...) {
    Log::Error("A routine stopped with an unknown error");
  }
}

size_t World::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

World::World(const WorldOptions& options) {
  // Worlds can nest: the one that was current is remembered, and the destructor puts it back if
  // this one is still current.
  previous_ = g_current;
  g_current = this;
  random_.Seed(options.randomSeed ? std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32) : options.seed);
  app_.isHeadless = options.headless;
  if (options.headless) WallClock::Simulate(this, options.calendarStart.value_or(WallClock::MachineMillis()));
  app_.persistentDataPath = options.dataDir;
  scenes_ = std::make_unique<SceneManager>(*this);
  behaviours_.reserve(1024);
  pendingStart_.reserve(256);
  startScratch_.reserve(256);
}

World::~World() {
  // Objects go first so their components can still reach the systems while they wind down.
  for (auto& o : objects_) {
    // Only roots are queued, since DestroyNow takes the whole tree below them.
    if (!o->destroyed_ && !o->transform().parent()) destroyQueue_.push_back(o.get());
  }
  FlushDestroys();
  for (auto& e : routines_) e.stopped = true;
  for (auto& e : routines_) {
    if (e.root) e.root.destroy();
  }
  routines_.clear();
  invokes_.clear();
  scenes_.reset();
  // In the order they were added; a system winding down finds only those still alive.
  for (auto& system : systems_) {
    std::replace(systemBySlot_.begin(), systemBySlot_.end(), system.get(), static_cast<EngineSystem*>(nullptr));
    system.reset();
  }
  systems_.clear();
  if (g_current == this) g_current = previous_;
  WallClock::Release(this);
}

World* World::Current() { return g_current; }

// ---- objects ----

GameObject& World::NewObject(std::string name, Transform* parent, Scene* scene, bool held) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.id_ = nextObjectId_++;
  o.held_ = held;
  objects_.push_back(std::move(owned));
  if (parent) {
    o.scene_ = parent->gameObject().scene();
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  } else {
    o.scene_ = scene ? scene : scenes_->creationTarget();
  }
  o.RefreshActive();
  return o;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, nullptr);
}

void World::Destroy(GameObject& object, float delay) {
  if (object.destroying_) return;
  // A delayed destroy leaves destroying_ unset, so an immediate one can still overtake it. The
  // delay counts game time, so it follows timeScale and stands still while the world is suspended.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delay});
    return;
  }
  object.destroying_ = true;
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    Log::Warn("DontDestroyOnLoad only works for root GameObjects (\"{}\")", object.name);
    return;
  }
  object.SetSceneRecursive(&scenes_->dontDestroyOnLoadScene());
  object.RefreshActive();
}

// For "/Canvas/Panel/Ok" the first part, Canvas, must match an active root, whose transform then
// looks up "Panel/Ok". When that fails, the search goes on to the next root named Canvas. Without
// the leading slash the first object may sit anywhere in the hierarchy.
GameObject* World::Find(std::string_view nameOrPath) const {
  bool rootOnly = !nameOrPath.empty() && nameOrPath[0] == '/';
  if (rootOnly) nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy() || o->name != first) continue;
    if (rootOnly && o->transform().parent()) continue;
    if (slash == std::string_view::npos) return o.get();
    Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->name == name && o->scene_ && o->scene_->isLoaded()) return o.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) return o.get();
  }
  return nullptr;
}

GameObject* World::FindById(uint64_t id) const {
  for (const auto& o : objects_) {
    if (o->id_ == id) return o->destroyed_ ? nullptr : o.get();
  }
  return nullptr;
}

// ---- component lifecycle ----

void World::RefreshComponent(Component& c) {
  GameObject& o = *c.owner_;
  // Awake runs the first time the object is found active, even if the component itself is
  // disabled. The flag goes up before the call so that a refresh from inside Awake does not run it
  // twice.
  if (o.activeInHierarchy_ && !c.awake_ && !c.destroying_) {
    c.awake_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  bool desired = c.enabled_ && o.activeInHierarchy_ && !c.destroying_ && c.awake_;
  if (desired && !c.live_) {
    c.live_ = true;
    if (c.isBehaviour_) RegisterBehaviour(static_cast<Behaviour&>(c));
    c.OnEnable();
  } else if (!desired && c.live_) {
    c.live_ = false;
    if (c.isBehaviour_) UnregisterBehaviour(static_cast<Behaviour&>(c));
    c.OnDisable();
  }
  // Routines belong to the active object: they end when it goes inactive, not when disabled.
  if (c.isBehaviour_ && !o.activeInHierarchy_) StopRoutine(static_cast<Behaviour&>(c), 0, true);
}

void World::RegisterBehaviour(Behaviour& b) {
  b.listIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(&b);
  // A behaviour switched off and on again before its Start is listed twice; RunPendingStarts
  // checks started_, so Start still runs once.
  if (!b.started_) pendingStart_.push_back(&b);
}

void World::UnregisterBehaviour(Behaviour& b) {
  if (b.listIndex_ >= 0) {
    // The slot is emptied, not erased, so a walk in progress keeps its indices; CompactLists
    // closes the holes later.
    behaviours_[static_cast<size_t>(b.listIndex_)] = nullptr;
    behavioursHoles_ = true;
  }
  b.listIndex_ = -1;
}

void World::RunPendingStarts() {
  // Behaviours that go live during a Start land in pendingStart_ and are started in another round
  // of this loop, before it returns. Swapping the lists keeps the one being walked from growing
  // and reuses the storage of both.
  while (!pendingStart_.empty()) {
    startScratch_.swap(pendingStart_);
    for (Behaviour* b : startScratch_) {
      if (b->live_ && !b->started_) {
        b->started_ = true;
        Guarded(*b, "Start", [b] { b->Start(); });
        // A behaviour that starts while the application has focus hears of it once, as the
        // platform reports a focus gain at start-up.
        if (app_.isFocused && b->live_) Guarded(*b, "OnApplicationFocus", [b] { b->OnApplicationFocus(true); });
      }
    }
    startScratch_.clear();
  }
}

template <class F>
void World::ForEachLiveBehaviour(const char* what, F&& f) {
  // Behaviours that go live during the walk wait for the next frame; those that leave are skipped.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_) Guarded(*b, what, [&] { f(*b); });
  }
}

void World::CompactLists() {
  if (!behavioursHoles_) return;
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (Behaviour* b = behaviours_[r]) {
      b->listIndex_ = static_cast<int>(w);
      behaviours_[w++] = b;
    }
  }
  behaviours_.resize(w);
  behavioursHoles_ = false;
}

// ---- the frame ----

void World::Frame(float realDeltaSeconds) {
  g_current = this;
  TimeState& t = time_;
  t.runDeltaTime = std::max(realDeltaSeconds, 0.0f);
  t.runTime += t.runDeltaTime;
  t.runFrameCount++;
  // Published from runTime, which moves on while the world is suspended and ignores timeScale, so
  // the calendar follows the real deltas.
  if (app_.isHeadless) WallClock::Publish(this, t.runTime);
  if (suspended()) {
    SuspendedFrame();
    return;
  }
  // Only game time is clamped and scaled. With maximumDeltaTime 0.1 and timeScale 2, a frame of
  // 0.5 s gives a deltaTime of 0.2 but an unscaledDeltaTime of 0.5.
  const float clamped = std::min(std::max(realDeltaSeconds, 0.0f), t.maximumDeltaTime);
  t.unscaledDeltaTime = std::max(realDeltaSeconds, 0.0f);
  t.unscaledTime += t.unscaledDeltaTime;
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;
  t.frameCount++;

  ForEachSystem([](EngineSystem& s) { s.OnInput(); });
  RunPendingStarts();
  RunFixedSteps();
  // Behaviours that came alive during the fixed steps start here, so they get their Update in the
  // same frame.
  RunPendingStarts();
  ForEachLiveBehaviour("Update", [](Behaviour& b) { b.Update(); });
  RunScheduler();
  ForEachSystem([](EngineSystem& s) { s.OnTweens(); });
  ForEachLiveBehaviour("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
  ForEachSystem([](EngineSystem& s) { s.OnRender(); });
  FlushDestroys();
  scenes_->AdvanceLoads();
  FlushDestroys();
  ForEachSystem([](EngineSystem& s) { s.OnFrameEnd(); });
}

void World::SuspendedFrame() {
  // No game time passes: a system reading the deltas sees a still frame.
  time_.deltaTime = 0.0f;
  time_.unscaledDeltaTime = 0.0f;
  // Behaviours, routines, delayed calls and queued destroys wait for the next full frame; only
  // systems that ask for it run.
  auto each = [this](auto&& hook) {
    ForEachSystem([&hook](EngineSystem& s) {
      if (s.RunsWhileSuspended()) hook(s);
    });
  };
  each([](EngineSystem& s) { s.OnInput(); });
  each([](EngineSystem& s) { s.OnTweens(); });
  each([](EngineSystem& s) { s.OnRender(); });
  each([](EngineSystem& s) { s.OnFrameEnd(); });
}

void World::RunFixedSteps() {
  TimeState& t = time_;
  // Time left over carries to the next frame. With a fixedDeltaTime of 0.02, a frame of 0.05 runs
  // two steps and keeps 0.01.
  fixedAccumulator_ += t.deltaTime;
  // A tiny tolerance keeps 0.02 + 0.02 + 0.02 from losing a step to rounding.
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPendingStarts();
    ForEachLiveBehaviour("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&t](EngineSystem& s) { s.OnFixedStep(t.fixedDeltaTime); });
    // Routines waiting for the fixed step resume right after it.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
      RoutineEntry& e = routines_[i];
      // There is no frame check here, unlike in RunScheduler: with two steps in a frame, a routine
      // that waits for the fixed step each time resumes twice.
      if (!e.stopped && e.waitRecord->kind == RoutineWait::Kind::FixedStep && e.waitRecord->resume && e.owner) {
        ResumeRoutine(i);
      }
    }
    t.inFixedStep = false;
  }
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void World::RunScheduler() {
  const double now = time_.time;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled) continue;
    if (!invokes_[i].owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Calls may add invokes (reallocating the list), so re-read the entry after each call.
    int guard = 0;
    while (!invokes_[i].cancelled && invokes_[i].due <= now && invokes_[i].owner) {
      Invocation& inv = invokes_[i];
      // The function is moved out for the call, since a new invoke could reallocate the list and
      // move it while it runs.
      std::function<void()> fn = std::move(inv.fn);
      const Behaviour& owner = *inv.owner;
      if (inv.rate < 0.0f) {
        // Marked before the call, so this entry no longer counts for IsInvoking, and the function
        // can schedule itself anew as a fresh entry.
        inv.cancelled = true;
        Guarded(owner, "A delayed call", fn);
        break;
      }
      // Missed turns are caught up: due at 1.0 with a rate of 0.5, a frame at 2.1 calls three
      // times (for 1.0, 1.5 and 2.0) and leaves due at 2.5.
      inv.due += inv.rate;
      Guarded(owner, "A repeating call", fn);
      invokes_[i].fn = std::move(fn);
      if (invokes_[i].rate <= 0.0f) {
        invokes_[i].due = now + 1e-9;  // once per frame
        break;
      }
      // After more than 1000 calls in one frame the rest of the backlog is dropped, and the next
      // call comes one rate from now.
      if (++guard > 1000) {
        invokes_[i].due = now + invokes_[i].rate;
        break;
      }
    }
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });

  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || !e.waitRecord->resume) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    if (e.waitRecord->frame >= time_.frameCount) continue;  // never resumed in the frame it waited in
    bool ready = false;
    switch (e.waitRecord->kind) {
      case RoutineWait::Kind::Frame: ready = true; break;
      case RoutineWait::Kind::GameTime: ready = time_.time + 1e-9 >= e.waitRecord->due; break;
      case RoutineWait::Kind::RealTime: ready = time_.unscaledTime + 1e-9 >= e.waitRecord->due; break;
      case RoutineWait::Kind::Until: ready = !e.waitRecord->until || e.waitRecord->until(); break;
      case RoutineWait::Kind::FixedStep: ready = false; break;
    }
    if (ready) ResumeRoutine(i);
  }
  PurgeRoutines();
}

void World::ResumeRoutine(size_t index) {
  RoutineEntry& e = routines_[index];
  RoutineWait* previous = g_routineWait;
  // The entry's wait record must stay put while the routine runs, even if it starts others.
  RoutineWait* wait = e.waitRecord.get();
  g_routineWait = wait;
  std::coroutine_handle<> h = std::exchange(wait->resume, {});
  Routine::Handle root = e.root;
  h.resume();
  g_routineWait = previous;
  // Looked up again by index, as the routine may have started others and made routines_
  // reallocate.
  RoutineEntry& after = routines_[index];
  if (root.done()) {
    after.stopped = true;
  } else {
    wait->frame = time_.frameCount;
  }
}

void World::PurgeRoutines() {
  if (g_routineWait) return;  // a routine is running: it cannot be destroyed under itself
  std::erase_if(routines_, [](RoutineEntry& e) {
    if (!e.stopped && e.owner) return false;
    if (e.root) e.root.destroy();
    return true;
  });
}

// ---- scheduling ----

void World::AddInvoke(Behaviour& owner, std::string key, std::function<void()> fn, float delay, float rate) {
  // A negative rate means a single call, 0 a call once per frame, and a positive one the interval
  // in game seconds. A negative delay counts as 0.
  invokes_.push_back(Invocation{Ref<Behaviour>(&owner), &owner, std::move(key), std::move(fn),
                                time_.time + std::max(delay, 0.0f), rate});
}

void World::CancelInvokes(const Behaviour& owner, std::string_view key, bool all) {
  for (auto& inv : invokes_) {
    // Only marked here, because this may be called from inside RunScheduler's loop, which erases
    // the entries when it is done.
    if (inv.ownerRaw == &owner && (all || inv.key == key)) inv.cancelled = true;
  }
}

bool World::IsInvoking(const Behaviour& owner, std::string_view key) const {
  for (const auto& inv : invokes_) {
    if (inv.ownerRaw == &owner && !inv.cancelled && inv.key == key) return true;
  }
  return false;
}

Coroutine World::StartRoutine(Behaviour& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warn("Coroutine couldn't be started because the game object '{}' is inactive!", owner.gameObject().name);
    return {};
  }
  if (routine.done()) return {};
  RoutineEntry entry;
  entry.owner = Ref<Behaviour>(&owner);
  entry.ownerRaw = &owner;
  entry.id = nextRoutineId_++;
  // From here the world owns the coroutine and destroys it in PurgeRoutines or in its own
  // destructor. The handle also serves as the first resume point, so starting and resuming go the
  // same way.
  entry.root = routine.release();
  entry.waitRecord = std::make_unique<RoutineWait>();
  entry.waitRecord->resume = entry.root;
  const uint64_t id = entry.id;
  routines_.push_back(std::move(entry));
  // The first part runs at once, up to its first wait.
  ResumeRoutine(routines_.size() - 1);
  return Coroutine{id};
}

void World::StopRoutine(const Behaviour& owner, uint64_t id, bool all) {
  for (auto& e : routines_) {
    if (e.ownerRaw == &owner && (all || e.id == id)) e.stopped = true;
  }
}

// ---- destruction ----

void World::FlushDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.object && d.due <= time_.time) {
      // With a delay of 0, Destroy adds only to destroyQueue_, so delayedDestroys_ does not change
      // under this loop.
      Destroy(*d.object, 0.0f);
      d.object.Reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
    CompactLists();
    return;
  }
  // OnDestroy may destroy more: walk by index while the queues grow.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(*destroyQueue_[i]);
    destroyQueue_.clear();
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) DestroyComponentNow(*componentDestroyQueue_[i]);
    componentDestroyQueue_.clear();
  }
  PurgeRoutines();
  std::erase_if(invokes_, [](const Invocation& inv) { return !inv.owner; });
  CompactLists();
  // Freed only now: until the queues are empty they may still hold pointers to objects already
  // destroyed, and DestroyNow reads destroyed_ to skip those.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  if (Transform* p = object.transform().parent()) {
    if (object.transform().watchers_ != 0) p->CountWatchers(-object.transform().watchers_);
    p->RemoveChild(&object.transform());
    object.transform().parent_ = nullptr;
  }
  // Going inactive first sends OnDisable through the whole tree, parents first.
  std::vector<GameObject*> tree;
  // Walks depth first, with children pushed in reverse so that they come off in order: a root with
  // children A and B, where A has a child A1, gives root, A, A1, B.
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : tree) o->destroying_ = true;
  object.destroyed_ = true;
  object.RefreshActive();
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->destroying_ = true;
      // A component whose object was never active had no Awake, and so gets no OnDestroy.
      if (c->awake_) c->OnDestroy();
      if (c->isBehaviour_) {
        auto* b = static_cast<Behaviour*>(c.get());
        StopRoutine(*b, 0, true);
        CancelInvokes(*b, {}, true);
        std::erase(pendingStart_, b);
      }
      c->MarkDead();
    }
    o->MarkDead();
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& o = *c.owner_;
  if (o.destroyed_) return;
  RefreshComponent(c);  // destroying_ is set: goes through OnDisable
  if (c.awake_) c.OnDestroy();
  if (c.isBehaviour_) {
    auto& b = static_cast<Behaviour&>(c);
    StopRoutine(b, 0, true);
    CancelInvokes(b, {}, true);
    std::erase(pendingStart_, &b);
  }
  c.MarkDead();
  PurgeRoutines();
  std::erase_if(o.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::UnloadScene(Scene& scene) {
  for (auto& o : objects_) {
    if (o->scene_ == &scene && !o->transform().parent() && !o->destroyed_) destroyQueue_.push_back(o.get());
  }
  scene.loaded_ = false;
  FlushDestroys();
}

// ---- application reports ----

void World::ReportFocus(bool hasFocus) {
  // The flag changes before the walk, so handlers read the new state. The walk skips a behaviour
  // whose Start is still to come; RunPendingStarts tells it if the application has focus by then.
  app_.isFocused = hasFocus;
  ForEachLiveBehaviour("OnApplicationFocus", [hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void World::ReportPause(bool paused) {
  app_.isPaused = paused;
  ForEachLiveBehaviour("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::ReportQuit() {
  ForEachLiveBehaviour("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::DispatchEvent(const SDL_Event& event) {
  ForEachSystem([&event](EngineSystem& s) { s.OnEvent(event); });
}

// ---- free functions ----

void Destroy(GameObject* object, float delay) {
  // The object's own world does the work, which need not be the current one; null is ignored.
  if (object) object->world().Destroy(*object, delay);
}
void Destroy(Component* component) {
  if (component) component->gameObject().world().Destroy(*component);
}
void DontDestroyOnLoad(GameObject* object) {
  if (object) object->world().DontDestroyOnLoad(*object);
}

}  // namespace engine
