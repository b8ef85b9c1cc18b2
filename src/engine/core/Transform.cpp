/*
 * Maintains a tree of local positions, rotations and scales and derives world values from it on
 * demand. A setter stores local values and marks the subtree dirty; the next read of a matrix
 * rebuilds it, parents first, and caches it until the next change. World setters convert their
 * argument into the parent's space and then go through the local setters. Re-parenting ties the
 * parts together: it moves the ancestry watcher counts, edits both child lists, recomputes the
 * local values if asked and dirties the subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {

std::weak_ptr<const void> Transform::LifeToken() const { return owner_.LifeToken(); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // A root reports 0, the same as a first child.
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, so the index counts positions among the other siblings: in A, B, C,
  // moving A to 1 gives B, A, C, and moving it to 3 is cut to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so a transform counts as its own child; SetParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name is taken for good: if two share it, the path is not retried
    // through the second. An empty path returns this transform.
    for (Transform* c : node->children_) {
      if (c->owner_.name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(node);
}

Transform* Transform::FindInAllChildren(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_.name == name) return c;
  }
  for (Transform* c : children_) {
    if (Transform* deep = c->FindInAllChildren(name)) return deep;
  }
  return nullptr;
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read the world values while the old parent is still linked; afterwards they would be computed
  // through the new one.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  if (parent_) {
    // The old ancestors give up this subtree's watchers before the link changes, since the count
    // walks up through the parents.
    if (watchers_ != 0) parent_->CountWatchers(-watchers_);
    parent_->RemoveChild(this);
  }
  parent_ = parent;
  if (watchers_ != 0) {
    if (parent_) parent_->CountWatchers(watchers_);
    BumpAncestryVersion();
  }
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    glm::quat pr = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
    localRotation_ = glm::inverse(pr) * worldRot;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    // World scale 2 under a parent of scale 4 becomes local 0.5; an axis where the parent's scale
    // is near zero takes the world scale undivided.
    for (int i = 0; i < 3; ++i) localScale_[i] = std::abs(ps[i]) > 1e-9f ? worldScale[i] / ps[i] : worldScale[i];
  }
  dirty_ = false;
  MarkDirty();
  owner_.SetSceneRecursive(parent_ ? parent_->owner_.scene() : owner_.scene());
  owner_.RefreshActive();
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::MarkDirty() {
  // A dirty node's descendants are always dirty too, so the walk can stop there.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk: MarkDirty stops at dirty nodes
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent first cleans every ancestor, so a clean node never sits under a dirty one,
    // which MarkDirty depends on.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
    // Counts rebuilds, not setter calls: several changes between two reads raise it once.
    ++version_;
  }
  return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::lossyScale() const {
  // Multiplied axis by axis, ignoring the rotations between levels, so it is only approximate
  // under a rotated, unevenly scaled parent.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // A Self delta is turned by the rotation but not scaled.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat q = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Forward is +z: build the basis (right, up, forward) with right = up × forward.
  glm::vec3 right = glm::normalize(glm::cross(up, dir));
  glm::vec3 realUp = glm::cross(dir, right);
  glm::mat3 basis(right, realUp, dir);
  SetRotation(glm::quat_cast(basis));
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Z first, then X, then Y (extrinsic): q = qy * qx * qz.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  // Report angles in [0, 360) like the rest of the engine's API.
  for (int i = 0; i < 3; ++i) {
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0) d[i] += 360.0f;
    // A tiny negative angle such as -0.00001 wraps to about 360, so it is snapped to 0.
    if (d[i] >= 359.9999f) d[i] = 0.0f;
  }
  return d;
}

}  // namespace engine
