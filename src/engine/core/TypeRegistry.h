#pragma once
// Component types by name, each with its serialisable fields, so scene and template files can add
// components and set their values. Register types once at start-up (RegisterEngineTypes and the
// game's own registration); registering a name again replaces it.
//
//   TypeRegistry::Global().Register<GameConfig>("GameConfig")
//       .Field("box_normal_time", &GameConfig::box_normal_time)
//       .Field("bulletParent", &GameConfig::bulletParent);   // a Ref<Transform>: a path in the file
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class BuildContext;
class WriteContext;

// How one field type reads from and writes to JSON. Specialise it for types JSON cannot map alone.
template <class M, class Enable = void>
struct FieldCodec {
  static void Read(M& value, const nlohmann::json& j, BuildContext&) { value = j.get<M>(); }
  static nlohmann::json Write(const M& value, WriteContext&) { return nlohmann::json(value); }
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, BuildContext&)> read;
  std::function<nlohmann::json(const Component&, WriteContext&)> write;
};

// A base whose fields a type takes over, found by type or by name when the type is first looked up,
// so a type may be registered before its base.
struct BaseLink {
  std::string name;
  std::type_index type{typeid(void)};
  size_t at = 0;  // how many of the type's own fields come before the base's
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<Component&(GameObject&)> add;
  // Every field, the bases' included; filled in by the registry's Find.
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> ownFields;
  std::vector<BaseLink> bases;
  uint64_t resolvedAt = 0;  // the registry's generation the fields were last put together at
  const FieldInfo* FindField(std::string_view n) const {
    for (const auto& f : fields) {
      if (f.name == n) return &f;
    }
    return nullptr;
  }
};

// Whether a field's reader keeps the field's address for later (references resolve once the whole
// tree is built); those fields are read in place, all others through a copy.
template <class M>
struct FieldReadsLater : std::false_type {};
template <class U>
struct FieldReadsLater<Ref<U>> : std::true_type {};
template <class X, class Al>
struct FieldReadsLater<std::vector<X, Al>> : FieldReadsLater<X> {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.resolvedAt = 0;
    info_.ownFields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const nlohmann::json& j, BuildContext& ctx) {
          M& field = static_cast<T&>(c).*member;
          if constexpr (FieldReadsLater<M>::value) {
            FieldCodec<M>::Read(field, j, ctx);
          } else {
            // A value that fails halfway (a bad entry in a list) leaves the field as it was.
            M value = field;
            FieldCodec<M>::Read(value, j, ctx);
            field = std::move(value);
          }
        },
        [member](const Component& c, WriteContext& ctx) {
          return FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
        }});
    return *this;
  }
  // A value read and written through functions, for fields that need work when set.
  TypeBuilder& Property(std::string name, std::function<void(T&, const nlohmann::json&, BuildContext&)> read,
                        std::function<nlohmann::json(const T&, WriteContext&)> write) {
    info_.resolvedAt = 0;
    info_.ownFields.push_back(FieldInfo{
        std::move(name),
        [read](Component& c, const nlohmann::json& j, BuildContext& ctx) { read(static_cast<T&>(c), j, ctx); },
        [write](const Component& c, WriteContext& ctx) { return write(static_cast<const T&>(c), ctx); }});
    return *this;
  }
  // Takes over the fields registered for a base class, wherever that base is registered.
  template <class B>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    return AddBase(BaseLink{std::string(), std::type_index(typeid(B)), info_.ownFields.size()});
  }
  TypeBuilder& Inherit(std::string_view baseName) {
    return AddBase(BaseLink{std::string(baseName), std::type_index(typeid(void)), info_.ownFields.size()});
  }

 private:
  TypeBuilder& AddBase(BaseLink link) {
    info_.resolvedAt = 0;
    info_.bases.push_back(std::move(link));
    return *this;
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <class T>
  TypeBuilder<T> Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    byName_[name] = std::move(info);
    ++generation_;  // a base may have come or changed: every type puts its fields together again
    return TypeBuilder<T>(ref);
  }
  // A type with its bases' fields in place.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* Of(const Component& c) const { return Find(std::type_index(typeid(c))); }
  // The name T is registered under, or the compiler's name of an unregistered type: for log lines.
  template <class T>
  std::string_view NameOf() const {
    const TypeInfo* info = Find(std::type_index(typeid(T)));
    return info ? std::string_view(info->name) : std::string_view(typeid(T).name());
  }

 private:
  TypeInfo* Resolved(TypeInfo* info, int depth) const;

  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  uint64_t generation_ = 1;
};

// Resolves references between objects once a whole tree is built.
class BuildContext {
 public:
  explicit BuildContext(World& world) : world_(world) {}
  World& world() const { return world_; }
  // Queued work that needs every object of the build in place (references).
  void Defer(std::function<void(BuildContext&)> fn) { deferred_.push_back(std::move(fn)); }
  void AddRoot(GameObject& root) { roots_.push_back(&root); }
  // A path names an object of this build ("Canvas/MenuPanel/btn"), an index path from the first
  // root ("@0/2"), or a live object by id ("#42"). Objects outside the build are found by name.
  GameObject* FindObject(std::string_view path) const;
  void RunDeferred();
  // The field being read, for messages.
  std::string currentField;

 private:
  World& world_;
  std::vector<GameObject*> roots_;
  std::vector<std::function<void(BuildContext&)>> deferred_;
};

class WriteContext {
 public:
  explicit WriteContext(const GameObject* root) : root_(root) {}
  // "@i/j" inside the tree being written, "#id" outside it.
  std::string PathOf(const GameObject& target) const;

 private:
  const GameObject* root_;
};

namespace detail {
template <class T>
T* Pick(GameObject* o) {
  if (!o) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return o;
  } else {
    return o->GetComponent<T>();
  }
}
template <class T>
const GameObject* OwnerOf(const T* t) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return t;
  } else {
    return &t->gameObject();
  }
}
void WarnUnresolved(const BuildContext& ctx, std::string_view path);
}  // namespace detail

template <class U>
struct FieldCodec<Ref<U>> {
  static void Read(Ref<U>& value, const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
      value.Reset();
      return;
    }
    std::string path = j.get<std::string>();
    std::string field = ctx.currentField;
    ctx.Defer([&value, path, field](BuildContext& c) {
      U* target = detail::Pick<U>(c.FindObject(path));
      if (!target) {
        c.currentField = field;
        detail::WarnUnresolved(c, path);
      }
      value.Reset(target);
    });
  }
  static nlohmann::json Write(const Ref<U>& value, WriteContext& ctx) {
    U* t = value.get();
    if (!t) return nullptr;
    return ctx.PathOf(*detail::OwnerOf(t));
  }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void Read(std::vector<X>& value, const nlohmann::json& j, BuildContext& ctx) {
    value.clear();
    if (!j.is_array()) return;
    value.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<X>::Read(value[i], j[i], ctx);
      } catch (const std::exception& e) {
        throw std::runtime_error("[" + std::to_string(i) + "]: " + e.what());  // which entry
      }
    }
  }
  static nlohmann::json Write(const std::vector<X>& value, WriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : value) a.push_back(FieldCodec<X>::Write(x, ctx));
    return a;
  }
};

}  // namespace engine

// glm vectors as JSON arrays; a quaternion as Euler degrees, as the files write rotations.
namespace nlohmann {
template <int N, class T, glm::qualifier Q>
struct adl_serializer<glm::vec<N, T, Q>> {
  static void to_json(json& j, const glm::vec<N, T, Q>& v) {
    j = json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
  }
  static void from_json(const json& j, glm::vec<N, T, Q>& v) {
    if (j.is_number()) {
      v = glm::vec<N, T, Q>(j.get<T>());
      return;
    }
    for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i) v[i] = j[static_cast<size_t>(i)].get<T>();
  }
};
}  // namespace nlohmann
