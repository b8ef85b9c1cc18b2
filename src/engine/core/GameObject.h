#pragma once
// A named object in a scene: a transform plus components, with tag, layer and an active flag.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }
  uint64_t id() const { return id_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroying() const { return destroying_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Adds a component by its registered type name; nullptr (and a log line) for an unknown name.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
      return nullptr;
    }
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children()) {
      child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class ObjectBuilder;
  friend class SceneManager;
  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the enable/disable notifications.
  void RefreshActive();
  void SetSceneRecursive(Scene* scene);
  bool ParentActive() const;

  World& world_;
  Scene* scene_ = nullptr;
  uint64_t id_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // While an object tree is being built from a file, its root is held inactive so that no
  // notification runs before every field and reference is in place.
  bool held_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
