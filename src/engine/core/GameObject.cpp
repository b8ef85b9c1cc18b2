/*
 * Keeps each object's effective active state in step with its own flag, its parents and its scene,
 * and passes component and behaviour requests on to the world. SetActive changes the object's own
 * flag, then RefreshActive recomputes the result and carries a change down to components and
 * children. Timed calls and routines are not stored here: the Behaviour methods hand them to the
 * world together with the behaviour that owns them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}

// Defined here because destroying the component list needs the full Component type, which the
// header only forward declares.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

// A root object is active only within a loaded scene; one without a scene counts as inactive. A
// held object is inactive whatever its parent says.
bool GameObject::ParentActive() const {
  if (held_) return false;
  if (const Transform* p = transform_.parent()) return p->gameObject().activeInHierarchy_;
  return scene_ && scene_->isLoaded();
}

void GameObject::RefreshActive() {
  bool now = activeSelf_ && !destroyed_ && ParentActive();
  // Children depend on this result and not on the flags above it, so an unchanged result means
  // nothing below can change and the walk ends.
  if (now == activeInHierarchy_) return;
  // Stored before the walk, because each child reads it through ParentActive. A child whose own
  // flag is off stays inactive when its parent comes back.
  activeInHierarchy_ = now;
  // Notifications may add components or children, or flip this object again: walk by index and
  // let each step re-read the current state.
  for (size_t i = 0; i < components_.size(); ++i) world_.RefreshComponent(*components_[i]);
  for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_.RefreshActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children_) c->owner_.SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before RefreshComponent, as notifications may use it. On an inactive
  // object the component waits for RefreshActive.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) world_.RefreshComponent(c);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::Global().Find(typeName);
  if (!info) {
    Log::Error("Unknown component type \"{}\" on object \"{}\"", typeName, name);
    return nullptr;
  }
  return &info->add(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component not yet attached only records the flag.
  if (owner_) owner_->world().RefreshComponent(*this);
}

Behaviour::~Behaviour() = default;

void Behaviour::Invoke(std::string key, std::function<void()> fn, float delay) {
  // The negative rate marks a single call; InvokeRepeating raises zero and negative rates to 0, so
  // the two cannot be confused.
  gameObject().world().AddInvoke(*this, std::move(key), std::move(fn), delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string key, std::function<void()> fn, float delay, float rate) {
  if (rate <= 0.0f) {
    Log::Warn("InvokeRepeating \"{}\" with a rate of {} runs once per frame", key, rate);
    rate = 0.0f;
  }
  gameObject().world().AddInvoke(*this, std::move(key), std::move(fn), delay, rate);
}

void Behaviour::CancelInvoke(std::string_view key) { gameObject().world().CancelInvokes(*this, key, false); }
void Behaviour::CancelInvoke() { gameObject().world().CancelInvokes(*this, {}, true); }
bool Behaviour::IsInvoking(std::string_view key) const { return gameObject().world().IsInvoking(*this, key); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return gameObject().world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine handle) {
  // A default handle has id 0 and names no routine, so it is ignored.
  if (handle) gameObject().world().StopRoutine(*this, handle.id, false);
}
void Behaviour::StopAllCoroutines() { gameObject().world().StopRoutine(*this, 0, true); }

}  // namespace engine
