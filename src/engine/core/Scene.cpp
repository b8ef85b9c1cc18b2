/*
 * Builds scenes from a JSON file, a registered factory or both, and swaps the finished one in for
 * the active scene. Both loading paths share the same stages: BeginBuild checks the file and
 * creates the scene, BuildStep adds one piece per call, and Activate retires the old scene and
 * wakes the new one. LoadScene runs them all in one call, while LoadSceneAsync only queues a
 * request that AdvanceLoads moves on by one stage per call. A refused load leaves its reason in
 * lastError_ and the active scene in place.
 */
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  if (!world_) return roots;
  for (const auto& o : world_->objects()) {
    if (o->scene() == this && !o->transform().parent() && !o->isDestroying()) roots.push_back(o.get());
  }
  return roots;
}

// State of one load between steps. `objects` points into the document Assets returned, so that
// document must stay alive until the last root is built.
struct SceneManager::PendingLoad {
  explicit PendingLoad(World& w) : builder(w) {}
  std::string name;
  std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
  Scene* scene = nullptr;
  const nlohmann::json* objects = nullptr;
  size_t nextRoot = 0;
  size_t totalSteps = 1;
  size_t stepsDone = 0;
  bool begun = false;
  bool factoryDone = false;
  ObjectBuilder builder;
};

SceneManager::SceneManager(World& world) : world_(world) {
  persistent_ = &CreateScene("DontDestroyOnLoad");
  persistent_->loaded_ = true;
  // An unnamed scene stands in as the active one until the first Activate replaces it.
  active_ = &CreateScene("");
  active_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  scenes_.back()->world_ = &world_;
  return *scenes_.back();
}

void SceneManager::RegisterScene(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool SceneManager::HasScene(std::string_view name) const {
  return factories_.count(std::string(name)) > 0 || !Assets::Resolve("scenes/" + std::string(name) + ".json").empty();
}

// Finds loaded scenes only, so one still being built stays hidden until Activate marks it.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name && s->isLoaded()) return s.get();
  }
  return nullptr;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    lastError_ = "scenes/" + name + ".json: the file is missing";
    return false;
  }
  // A synchronous load drops any queued one, even if BeginBuild then fails.
  pending_.reset();
  PendingLoad load(world_);
  load.name = name;
  if (!BeginBuild(load)) return false;
  while (BuildStep(load)) {
  }
  Activate(load);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    lastError_ = "scenes/" + name + ".json: the file is missing";
    return nullptr;
  }
  if (pending_) {
    Log::Warn("Scene '{}' is already loading; request for '{}' ignored", pending_->name, name);
    return pending_->op;
  }
  pending_ = std::make_unique<PendingLoad>(world_);
  pending_->name = name;
  return pending_->op;
}

bool SceneManager::BeginBuild(PendingLoad& load) {
  load.begun = true;
  std::string file = "scenes/" + load.name + ".json";
  if (!Assets::Resolve(file).empty()) {
    // A scene file that cannot be used fails the load: a half-built or empty scene would only
    // look like a game that does nothing.
    std::string why;
    const nlohmann::json* doc = Assets::LoadJson(file, why);
    if (doc && !doc->is_object()) why = std::string("the file holds a JSON ") + doc->type_name() + ", not an object";
    if (doc && doc->is_object()) {
      auto it = doc->find("objects");
      if (it == doc->end() || !it->is_array()) {
        why = "it has no \"objects\" list";
      } else if (it->empty()) {
        why = "its \"objects\" list is empty";
      } else {
        load.objects = &*it;
      }
    }
    if (!load.objects) {
      lastError_ = file + ": " + why;
      return false;
    }
    load.builder.SetSource(file);
  }
  load.scene = &CreateScene(load.name);
  // With 3 roots this gives 5 steps: progress reads 0.2 after BeginBuild, 0.8 after the last root
  // and 0.9 (capped) after the factory.
  load.totalSteps = 2 + (load.objects ? load.objects->size() : 0);  // file roots, factory, activation
  return true;
}

// Builds one root object, or runs the factory; false once everything is built.
bool SceneManager::BuildStep(PendingLoad& load) {
  building_ = load.scene;
  if (load.objects && load.nextRoot < load.objects->size()) {
    load.builder.Build((*load.objects)[load.nextRoot++], nullptr, load.scene, false);
    building_ = nullptr;
    return true;
  }
  // The factory runs after all file roots, so it can find them in the scene. This step returns
  // true even without a factory, and the next call reports the end.
  if (!load.factoryDone) {
    load.factoryDone = true;
    if (auto it = factories_.find(load.name); it != factories_.end()) it->second(*load.scene);
    building_ = nullptr;
    return true;
  }
  building_ = nullptr;
  return false;
}

void SceneManager::Activate(PendingLoad& load) {
  Scene* old = active_;
  if (old && old != load.scene) {
    world_.UnloadScene(*old);
    // Frees the old scene, so pointers to it are invalid from here on.
    std::erase_if(scenes_, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
  }
  active_ = load.scene;
  // References are resolved while the scene is still inactive, so Awake sees them in place.
  load.builder.Finish();
  load.scene->loaded_ = true;
  for (GameObject* root : load.scene->GetRootGameObjects()) root->RefreshActive();
  load.op->progress = 1.0f;
  load.op->isDone = true;
  Log::Info("Scene \"{}\" loaded", load.name);
  // Iterates over a copy because a listener may add or remove listeners; one removed during this
  // round is still called.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) fn(*load.scene, LoadSceneMode::Single);
}

void SceneManager::AdvanceLoads() {
  if (!pending_) return;
  PendingLoad& load = *pending_;
  if (!load.begun) {
    if (!BeginBuild(load)) {
      load.op->error = lastError_;
      load.op->isDone = true;
      pending_.reset();
      return;
    }
  } else if (!BuildStep(load)) {
    // Emptying pending_ first lets code run by Activate queue another load, and keeps this one
    // alive if that code calls LoadScene.
    std::unique_ptr<PendingLoad> done = std::move(pending_);
    Activate(*done);
    return;
  }
  load.stepsDone++;
  // Stays at 0.9 or below until Activate sets 1, so full progress means the scene is active.
  load.op->progress = std::min(0.9f, static_cast<float>(load.stepsDone) / static_cast<float>(load.totalSteps));
}

}  // namespace engine
