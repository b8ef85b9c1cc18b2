#pragma once
// Named scenes built from a scene file (assets/scenes/NAME.json) and an optional C++ factory,
// loaded at once or over several frames with a loaded notification.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // Root objects in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend class World;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  World* world_ = nullptr;
};

// Progress of an asynchronous load, as the loading bar shows it.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  std::string error;  // why the load failed, naming the scene file; empty on success
};

class SceneManager {
 public:
  using Factory = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  // The C++ part of a scene, run after its file (if any) is built and before it is activated.
  void RegisterScene(std::string name, Factory factory);
  bool HasScene(std::string_view name) const;

  // Builds the scene now, replaces the active scene and notifies listeners. False when the scene
  // is unknown or its file cannot be used; the caller reports lastError(), once.
  bool LoadScene(const std::string& name);
  // Why the last failed load failed: the scene file and the reason.
  const std::string& lastError() const { return lastError_; }
  // Builds the scene over the following frames, then activates it. Empty if the scene is unknown
  // (see lastError()); a file that cannot be used ends the operation with its error set.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& activeScene() const { return *active_; }
  Scene& dontDestroyOnLoadScene() const { return *persistent_; }
  Scene* GetSceneByName(std::string_view name) const;

  int AddLoadedListener(LoadedListener listener);
  void RemoveLoadedListener(int id);

  // Called by the world once per frame: advances a pending asynchronous load.
  void AdvanceLoads();
  bool loading() const { return pending_ != nullptr; }
  // The scene new root objects go to: the one being built while a load runs, else the active one.
  Scene* creationTarget() const { return building_ ? building_ : active_; }

 private:
  struct PendingLoad;
  Scene& CreateScene(const std::string& name);
  bool BeginBuild(PendingLoad& load);
  bool BuildStep(PendingLoad& load);
  void Activate(PendingLoad& load);

  World& world_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unordered_map<std::string, Factory> factories_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* building_ = nullptr;
  int nextHandle_ = 1;
  std::unique_ptr<PendingLoad> pending_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextListener_ = 1;
  std::string lastError_;
};

}  // namespace engine
