// Scene and template (prefab) JSON through the object builder, as a scene load and an instantiation
// use it: a document with "objects" is a scene's list of roots, any other a template's one node. What
// was built lives one frame (waking, starting, updating) and is destroyed again.
#include <nlohmann/json.hpp>

#include "FuzzContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::World();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (doc.is_discarded()) return 0;
  harness::TestWorld& world = fuzz::World();
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
    engine::ObjectBuilder builder(*world);
    builder.SetSource("scenes/Fuzz.json");
    for (const auto& node : doc["objects"]) {
      builder.Build(node, nullptr, &world->scenes().activeScene(), true);
    }
    builder.Finish();
  } else {
    engine::Instantiate(*world, doc, nullptr, "Fuzz.json");
  }
  world.Step();
  // Everything the run left in the scene goes, built or made by what was built.
  for (engine::GameObject* root : world->scenes().activeScene().GetRootGameObjects()) world->Destroy(*root);
  world.Step();
  return 0;
}
