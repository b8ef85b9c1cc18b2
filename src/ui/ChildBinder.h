#pragma once
// The one way a panel reaches the children of its layout: by path below the panel (or another
// root), once, when it wakes. A path that leads nowhere, or to an object without the wanted
// component, is logged once with the panel's name, so a typo in a layout shows in the log instead
// of leaving a button silently dead.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Button;
}

class ChildBinder {
 public:
  // Paths are read below `root`, the owner's own transform when none is given.
  explicit ChildBinder(const engine::Component& owner) : ChildBinder(owner, owner.transform()) {}
  ChildBinder(const engine::Component& owner, engine::Transform& root) : owner_(owner.name()), root_(root) {}

  // The object, transform or component at `path`; empty (and reported) when missing.
  template <class T>
  engine::Ref<T> Get(std::string_view path) {
    engine::Transform* t = Find(path);
    if (!t) return {};
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return engine::Ref<T>(&t->gameObject());
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
      return engine::Ref<T>(t);
    } else {
      T* found = t->gameObject().template GetComponent<T>();
      if (!found) ReportType(path, engine::TypeRegistry::Global().NameOf<T>());
      return engine::Ref<T>(found);
    }
  }
  // The first T on the object at `path` or below it, inactive ones included.
  template <class T>
  engine::Ref<T> InChildren(std::string_view path) {
    engine::Transform* t = Find(path);
    if (!t) return {};
    T* found = t->gameObject().template GetComponentInChildren<T>(true);
    if (!found) ReportType(path, engine::TypeRegistry::Global().NameOf<T>());
    return engine::Ref<T>(found);
  }
  template <class T>
  ChildBinder& Bind(engine::Ref<T>& field, std::string_view path) {
    field = Get<T>(path);
    return *this;
  }
  // The button at `path`, with `onClick` added to its listeners.
  engine::Ref<engine::Button> Button(std::string_view path, std::function<void()> onClick);
  ChildBinder& Bind(engine::Ref<engine::Button>& field, std::string_view path, std::function<void()> onClick) {
    field = Button(path, std::move(onClick));
    return *this;
  }

  // The paths this binder found missing, in the order they were asked for.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  engine::Transform* Find(std::string_view path);
  void ReportType(std::string_view path, std::string_view type);

  std::string owner_;
  engine::Transform& root_;
  std::vector<std::string> missing_;
};

