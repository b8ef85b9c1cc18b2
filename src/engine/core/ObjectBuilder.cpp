/*
 * Builds object trees from JSON descriptions and writes live trees back to the same form. Build
 * creates the objects, laying each node's own values over those of the template it names, while
 * field readers use a shared context to look up other objects or to put work off until later.
 * Finish must follow the last Build: it runs the deferred work and only then releases the held
 * roots, so their notifications see complete trees. Copying a live object is simply serializing it
 * and building the result.
 */
#include "engine/core/ObjectBuilder.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

namespace {
// Counts template nesting only; children keep their parent's depth. The outermost node is 0, so 16
// nested templates load and a 17th is refused, which also ends a template that includes itself.
constexpr int kMaxTemplateDepth = 16;

// The node's "name" when it is text; any other value is reported by ApplyNode, not thrown here.
std::string NameOf(const json& node, const char* fallback) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool ParseIndex(std::string_view s, size_t& out) {
  // The whole text must be a number that fits: "12" parses, while "", "-1" and "12a" fail.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// ---- BuildContext / WriteContext ----

GameObject* BuildContext::FindObject(std::string_view path) const {
  // A path has one of three forms: "#12" is an object id, "@0/2/1" goes by indices from a root of
  // this build, and anything else, such as "Tower/Barrel", goes by names.
  if (path.empty()) return nullptr;
  if (path[0] == '#') {
    size_t id = 0;
    return ParseIndex(path.substr(1), id) ? world_.FindById(id) : nullptr;
  }
  if (path[0] == '@') {
    path.remove_prefix(1);
    size_t slash = path.find('/');
    size_t rootIndex = 0;
    if (!ParseIndex(path.substr(0, slash), rootIndex) || rootIndex >= roots_.size()) return nullptr;
    Transform* t = &roots_[rootIndex]->transform();
    // For "@0/2/1" the root index 0 is already read; the first pass takes child 2, the second
    // takes child 1 and finds no further slash, which ends the walk.
    while (slash != std::string_view::npos) {
      path.remove_prefix(slash + 1);
      slash = path.find('/');
      size_t child = 0;
      if (!ParseIndex(path.substr(0, slash), child)) return nullptr;
      t = t->GetChild(static_cast<int>(child));
      if (!t) return nullptr;
    }
    return &t->gameObject();
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto descend = [&](GameObject* root) -> GameObject* {
    if (rest.empty()) return root;
    Transform* t = root->transform().Find(rest);
    return t ? &t->gameObject() : nullptr;
  };
  // Names need not be unique: a root that matches but lacks the rest of the path does not end the
  // search. Build adds a root only after its whole tree exists, so references within a tree
  // resolve in deferred work, not while it is being read.
  for (GameObject* root : roots_) {
    if (root->name == first) {
      if (GameObject* found = descend(root)) return found;
    }
  }
  // Outside the build: any live object of that name (such as a holder that survives scene loads).
  for (const auto& o : world_.objects()) {
    if (o->name == first && !o->isDestroying()) {
      if (GameObject* found = descend(o.get())) return found;
    }
  }
  return nullptr;
}

void BuildContext::RunDeferred() {
  // A deferred function may queue more, so the size is read again on each pass, and the function
  // is moved out first because growing the vector would move the element being run.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    auto fn = std::move(deferred_[i]);
    fn(*this);
  }
  deferred_.clear();
}

void detail::WarnUnresolved(const BuildContext& ctx, std::string_view path) {
  Log::Warn("Reference \"{}\" in {} names no object", path, ctx.currentField);
}

std::string WriteContext::PathOf(const GameObject& target) const {
  if (root_ && target.transform().IsChildOf(root_->transform())) {
    std::vector<int> indices;
    // Climbs from the target to the root, so the indices come out leaf first and are reversed
    // below: child 1 of the root's child 2 gives {1, 2} and then "@0/2/1". In a copy, that path
    // leads to the copied object rather than the original.
    for (const Transform* t = &target.transform(); t != &root_->transform(); t = t->parent()) {
      indices.push_back(t->GetSiblingIndex());
    }
    std::string path = "@0";
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) path += "/" + std::to_string(*it);
    return path;
  }
  // An object outside the written tree is named by id, so the copy refers to the same live object
  // as the original does.
  return "#" + std::to_string(target.id());
}

// ---- ObjectBuilder ----

GameObject* ObjectBuilder::Build(const json& node, Transform* parent, Scene* scene, bool hold) {
  holdNext_ = hold;
  GameObject* root = BuildNode(node, parent, scene, 0);
  // NewObject normally uses up the flag; the reset covers a node that created nothing, so the hold
  // cannot leak into the next build.
  holdNext_ = false;
  if (root) ctx_.AddRoot(*root);
  return root;
}

GameObject& ObjectBuilder::NewObject(const json& node, Transform* parent, Scene* scene) {
  // The first object a held build creates is its root, whether it comes from a template or not.
  bool hold = std::exchange(holdNext_, false);
  GameObject& object = world_.NewObject(NameOf(node, "GameObject"), parent, scene, hold);
  if (hold) held_.push_back(&object);
  return object;
}

GameObject* ObjectBuilder::BuildNode(const json& node, Transform* parent, Scene* scene, int depth) {
  if (!node.is_object()) {
    Log::Error("{}: an object description is a JSON {}, not an object; skipped", source_, node.type_name());
    return nullptr;
  }
  if (depth > kMaxTemplateDepth) {
    Log::Error("Templates nest deeper than {} levels; stopped at \"{}\"", kMaxTemplateDepth, NameOf(node, ""));
    return nullptr;
  }
  GameObject* object = nullptr;
  if (auto it = node.find("template"); it != node.end() && it->is_string()) {
    std::string path = it->get<std::string>() + ".json";
    if (const json* tmpl = Assets::LoadJson(path)) {
      // Messages logged while the template is built should name its file, so the source is swapped
      // for that time and then restored for the outer node.
      std::string outer = std::exchange(source_, path);
      object = BuildNode(*tmpl, parent, scene, depth + 1);
      source_ = std::move(outer);
    }
    // A template that is missing or unusable still leaves a plain object, so the node's own
    // components and children are not lost.
    if (!object) object = &NewObject(node, parent, scene);
  } else {
    object = &NewObject(node, parent, scene);
  }
  // Runs on top of the finished template, so the node wins: layer 3 in the template and 5 here
  // gives 5. Children are added to the template's, not merged with them.
  ApplyNode(*object, node, depth);
  return object;
}

void ObjectBuilder::ApplyNode(GameObject& object, const json& node, int depth) {
  // These values share one try, so the first bad one also skips those after it: a bad layer leaves
  // name and tag applied and the transform untouched. Components and children are still read.
  try {
    if (auto it = node.find("name"); it != node.end()) object.name = it->get<std::string>();
    if (auto it = node.find("tag"); it != node.end()) object.tag = it->get<std::string>();
    if (auto it = node.find("layer"); it != node.end()) object.layer = it->get<int>();
    Transform& t = object.transform();
    if (auto it = node.find("position"); it != node.end()) t.SetLocalPosition(it->get<glm::vec3>());
    if (auto it = node.find("rotation"); it != node.end()) t.SetLocalEulerAngles(it->get<glm::vec3>());
    if (auto it = node.find("scale"); it != node.end()) t.SetLocalScale(it->get<glm::vec3>());
  } catch (const std::exception& e) {
    Log::Error("{}: object \"{}\": bad name, tag, layer or transform values ({}); the rest is kept", source_,
               object.name, e.what());
  }
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const auto& entry : *it) ApplyComponent(object, entry);
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array()) {
    for (const auto& child : *it) BuildNode(child, &object.transform(), object.scene(), depth);
  }
  // Comes last so that this node's value overrides the one its template set.
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) object.SetActive(it->get<bool>());
}

void ObjectBuilder::ApplyComponent(GameObject& object, const json& entry) {
  // The order of the tests matters: the key may be looked up only on an object that has it, since
  // operator[] on a const json requires the key to exist.
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    Log::Error("A component of \"{}\" has no type", object.name);
    return;
  }
  const std::string type = entry["type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Global().Find(type);
  if (!info) {
    Log::Error("Unknown component type \"{}\" on object \"{}\"", type, object.name);
    return;
  }
  // A node over a template sets the fields of the component the template already has.
  Component* component = nullptr;
  for (const auto& c : object.components()) {
    const Component& existing = *c;
    // Compares exact types, so a derived component is not taken for its base. With several of one
    // type, the first gets the fields.
    if (std::type_index(typeid(existing)) == info->type) {
      component = c.get();
      break;
    }
  }
  const auto add = entry.find("add");
  if (add != entry.end() && !add->is_boolean()) {
    Log::Error("{}: object \"{}\", component {}: \"add\" is no boolean; ignored", source_, object.name, type);
  }
  if (!component || (add != entry.end() && add->is_boolean() && add->get<bool>())) component = &info->add(object);
  // nlohmann::json keeps keys sorted by name, so fields are read alphabetically, not in file
  // order, and a reader cannot count on an earlier line of the file having been applied.
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "add") continue;
    if (key == "enabled") {
      if (it->is_boolean()) component->SetEnabled(it->get<bool>());
      continue;
    }
    const FieldInfo* field = info->FindField(key);
    if (!field) {
      Log::Warn("Unknown field \"{}\" of {} on \"{}\"", key, type, object.name);
      continue;
    }
    // Lets a warning about an unresolved reference say where it stood, for example: Tower.target
    // on "Gun".
    ctx_.currentField = type + "." + key + " on \"" + object.name + "\"";
    try {
      field->read(*component, *it, ctx_);
    } catch (const std::exception& e) {
      // Any reader may throw, the mapper's records as much as JSON itself; the field keeps its
      // default (fields read through a copy) and the rest of the scene goes on.
      Log::Error("{}: object \"{}\", field {}.{}: {}; the default is kept", source_, object.name, type, key, e.what());
    }
  }
}

void ObjectBuilder::Finish() {
  // Deferred work goes first, while the roots are still held, so references are filled in before
  // any Awake or OnEnable can use them.
  ctx_.RunDeferred();
  for (GameObject* root : held_) {
    root->held_ = false;
    root->RefreshActive();
  }
  held_.clear();
}

// ---- Instantiate / Serialize ----

GameObject* Instantiate(World& world, const json& node, Transform* parent, std::string source) {
  ObjectBuilder builder(world);
  if (!source.empty()) builder.SetSource(std::move(source));
  // Held, so the new tree wakes in Finish, not object by object while it is being read. The result
  // is null when the node is not a JSON object.
  GameObject* root = builder.Build(node, parent, nullptr, true);
  builder.Finish();
  return root;
}

GameObject* InstantiateTemplate(World& world, std::string_view path, Transform* parent) {
  std::string file = std::string(path) + ".json";
  const json* tmpl = Assets::LoadJson(file);
  if (!tmpl) return nullptr;
  return Instantiate(world, *tmpl, parent, file);
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  // Going through JSON means the copy has only what registered fields write; a component of an
  // unregistered type is left out.
  return Instantiate(original.world(), Serialize(original), parent);
}

namespace {
json SerializeNode(const GameObject& object, WriteContext& ctx) {
  json node;
  node["name"] = object.name;
  node["tag"] = object.tag;
  node["layer"] = object.layer;
  // The object's own flag, not its state in the hierarchy: an object that is off only because its
  // parent is off gives a copy that can be active elsewhere.
  node["active"] = object.activeSelf();
  const Transform& t = object.transform();
  node["position"] = t.localPosition();
  node["rotation"] = t.localEulerAngles();
  node["scale"] = t.localScale();
  json comps = json::array();
  for (const auto& c : object.components()) {
    const TypeInfo* info = TypeRegistry::Global().Of(*c);
    if (!info) {
      Log::Warn("Component of \"{}\" has no registered type and is not copied", object.name);
      continue;
    }
    json entry;
    entry["type"] = info->name;
    // Forces a new component on reading. Without it, the second of two components of one type
    // would be applied to the first instead of being created.
    entry["add"] = true;
    entry["enabled"] = c->enabled();
    for (const auto& f : info->fields) entry[f.name] = f.write(*c, ctx);
    comps.push_back(std::move(entry));
  }
  node["components"] = std::move(comps);
  json children = json::array();
  // The same context goes down the recursion, so references at every level are written relative to
  // the top object.
  for (const Transform* child : t.children()) children.push_back(SerializeNode(child->gameObject(), ctx));
  node["children"] = std::move(children);
  return node;
}
}  // namespace

json Serialize(const GameObject& object) {
  WriteContext ctx(&object);
  return SerializeNode(object, ctx);
}

}  // namespace engine
