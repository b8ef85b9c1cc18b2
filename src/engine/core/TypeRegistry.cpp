#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : Resolved(it->second.get(), 0);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Resolved(it->second, 0);
}

// The type's own fields with each base's fields at the place its Inherit stood, as if the base had
// been registered first. Done again only after a registration, so lookups stay cheap.
TypeInfo* TypeRegistry::Resolved(TypeInfo* info, int depth) const {
  if (info->resolvedAt == generation_) return info;
  constexpr int kMaxDepth = 32;  // deeper than any real hierarchy: a type that inherits itself
  std::vector<FieldInfo> fields;
  size_t next = 0;
  auto ownUpTo = [&](size_t end) {
    for (; next < end && next < info->ownFields.size(); ++next) fields.push_back(info->ownFields[next]);
  };
  for (const BaseLink& link : info->bases) {
    ownUpTo(link.at);
    TypeInfo* base = nullptr;
    if (link.type != std::type_index(typeid(void))) {
      auto it = byType_.find(link.type);
      if (it != byType_.end()) base = it->second;
    } else if (auto it = byName_.find(link.name); it != byName_.end()) {
      base = it->second.get();
    }
    const std::string baseName = link.name.empty() ? std::string(link.type.name()) : link.name;
    if (!base) {
      Log::Warn("TypeRegistry: {} inherits {}, which is not registered", info->name, baseName);
      continue;
    }
    if (base == info || depth >= kMaxDepth) {
      Log::Error("TypeRegistry: {} inherits {} in a circle; its fields are left out", info->name, baseName);
      continue;
    }
    const TypeInfo* full = Resolved(base, depth + 1);
    fields.insert(fields.end(), full->fields.begin(), full->fields.end());
  }
  ownUpTo(info->ownFields.size());
  info->fields = std::move(fields);
  info->resolvedAt = generation_;
  return info;
}

}  // namespace engine
