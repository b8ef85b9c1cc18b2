#pragma once
// Position, rotation and scale of a GameObject, with a parent and ordered children.
// Conventions: +x right, +y up, +z forward; Euler angles in degrees applied Z, then X, then Y.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  std::weak_ptr<const void> LifeToken() const;

  // Hierarchy
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Goes up whenever what lies above a watcher may have changed: a component that rules its subtree
  // (a UI group) switching, or a re-parenting that carries a watcher along. A watcher caches an
  // answer drawn from its ancestors, keeps the number it saw and asks again when it differs. Only
  // moves of subtrees that hold a watcher count, so objects going in and out of pools do not.
  static uint64_t ancestryVersion() { return ancestryVersion_; }
  static void BumpAncestryVersion() { ++ancestryVersion_; }
  void AddAncestryWatcher() { CountWatchers(1); }
  void RemoveAncestryWatcher() { CountWatchers(-1); }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `n` children, for a parent whose crowd is known before it gathers.
  void ReserveChildren(size_t n) { children_.reserve(n); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  // Finds a descendant by a path of child names, such as "bg/btn_get". Inactive children count.
  Transform* Find(std::string_view path) const;
  // Finds a descendant by name at any depth: the direct children first, then depth-first through
  // each child in order. Inactive children count.
  Transform* FindInAllChildren(std::string_view name) const;
  void DetachChildren();

  // Local space
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // World space
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  glm::vec3 lossyScale() const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Grows each time the world matrix is recomputed after a change: lets systems such as physics
  // notice that an object was moved without a flag that only one reader could clear.
  uint64_t worldVersion() const {
    localToWorldMatrix();
    return version_;
  }

  static glm::quat QuatFromEuler(const glm::vec3& degrees);
  static glm::vec3 EulerFromQuat(const glm::quat& q);

 private:
  // Adds `delta` watchers here and on every ancestor.
  void CountWatchers(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchers_ += delta;
  }
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void RemoveChild(Transform* child);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  int watchers_ = 0;  // ancestry watchers in this subtree, this transform included
  static inline uint64_t ancestryVersion_ = 1;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 0;
};

}  // namespace engine
