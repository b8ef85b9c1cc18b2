#pragma once
// Builds object trees from JSON nodes (scene files and templates) and clones live objects.
//
// A node: { "name", "tag", "layer", "active", "position": [x,y,z], "rotation": [Euler degrees],
//           "scale": [x,y,z] or a number, "template": "path/without/.json",
//           "components": [ { "type": "Name", "enabled": true, "<field>": value, ... } ],
//           "children": [ nodes ] }
// A node with a template builds the template first; its own settings then override, and its
// components set fields on the template's component of the same type or add a new one.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Scene;
class World;

class ObjectBuilder {
 public:
  explicit ObjectBuilder(World& world) : world_(world), ctx_(world) {}

  // Builds one tree under `parent` (a root of `scene` when parent is null). With `hold`, the root
  // stays inactive until Finish, so no notification sees a half-built tree.
  GameObject* Build(const nlohmann::json& node, Transform* parent, Scene* scene, bool hold);
  // Resolves references across everything built, then releases held roots.
  void Finish();
  // The file the nodes come from ("scenes/GameScene.json"), named in every message about a bad
  // value; templates name their own file while they are built.
  void SetSource(std::string file) { source_ = std::move(file); }

 private:
  GameObject& NewObject(const nlohmann::json& node, Transform* parent, Scene* scene);
  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene* scene, int depth);
  void ApplyNode(GameObject& object, const nlohmann::json& node, int depth);
  void ApplyComponent(GameObject& object, const nlohmann::json& entry);

  World& world_;
  BuildContext ctx_;
  std::vector<GameObject*> held_;
  bool holdNext_ = false;
  std::string source_ = "an object description";
};

// Builds a tree from a node and activates it at once, like instantiating a template. `source`
// names the node's file in messages.
GameObject* Instantiate(World& world, const nlohmann::json& node, Transform* parent = nullptr,
                        std::string source = {});
// Builds the template file at `path` ("Things/Tank/Tank1" → Things/Tank/Tank1.json).
GameObject* InstantiateTemplate(World& world, std::string_view path, Transform* parent = nullptr);
// A copy of a live object and its children, through the registered fields.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
nlohmann::json Serialize(const GameObject& object);

}  // namespace engine
