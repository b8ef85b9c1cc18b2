// Scenes from files and factories, survivors across loads, and object trees from JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "harness/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds object trees from JSON, clones them and loads scenes from files and factories, checking
// that values and references are in place when Awake runs. Tunable is the probe: RegisterTunable
// ties its members to JSON keys and has to run before a tree that names it is built. kTree is the
// shared input, passed straight to Instantiate or written by TempAssets as a scene file under a
// temporary asset root. A Ref turns false once its object is destroyed, which lets the scene test
// tell survivors from replaced objects.
class Tunable : public Behaviour {
 public:
  int count = 0;
  float speed = 1.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  std::vector<int> levels;
  Ref<Transform> anchor;
  std::vector<Ref<GameObject>> targets;
  // Not registered as a field, so a JSON tree can't set it and a true value can only come from
  // Awake.
  bool anchorSeenInAwake = false;

 protected:
  void Awake() override { anchorSeenInAwake = static_cast<bool>(anchor); }
};

void RegisterTunable() {
  TypeRegistry::Global()
      .Register<Tunable>("Tunable")
      .Field("count", &Tunable::count)
      .Field("speed", &Tunable::speed)
      .Field("label", &Tunable::label)
      .Field("offset", &Tunable::offset)
      .Field("levels", &Tunable::levels)
      .Field("anchor", &Tunable::anchor)
      .Field("targets", &Tunable::targets);
}

// Points the asset roots at a temporary folder for one test.
class TempAssets {
 public:
  // The process id keeps test processes running side by side out of each other's folder. The roots
  // are shared by the whole process, so the old ones are saved before being replaced.
  TempAssets() : dir_(std::filesystem::temp_directory_path() / ("bb-assets-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_ / "scenes");
    saved_ = Assets::Roots();
    Assets::SetRoots({dir_.string()});
  }
  ~TempAssets() {
    // The roots go back before the folder is deleted, so they don't point at a missing directory.
    Assets::SetRoots(saved_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const json& j) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache is cleared. Without the clearing, an older result for the same path could still be
    // served.
    std::ofstream(dir_ / rel) << j.dump(2);
    Assets::ClearCache();
  }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> saved_;
};

// References are paths that begin with the root's own name, and here they point at children that
// appear later in the text than the component using them. cell_1 is inactive and must be found all
// the same.
const json kTree = json::parse(R"({
  "name": "Board", "tag": "Board", "layer": 10, "position": [1, 2, 3],
  "components": [ { "type": "Tunable", "count": 5, "speed": 2.5, "label": "hi", "offset": [0, 1, 0],
                    "levels": [1, 2, 3], "anchor": "Board/cells/cell_1",
                    "targets": ["Board/cells/cell_0", "Board/cells/cell_1", ""] } ],
  "children": [
    { "name": "cells", "children": [ { "name": "cell_0", "position": [0, 0, -1] },
                                     { "name": "cell_1", "active": false } ] }
  ]
})");

}  // namespace

TEST(ObjectTrees, FieldsAndReferencesAreInPlaceBeforeAwake) {
  RegisterTunable();
  harness::TestWorld world;
  GameObject* board = Instantiate(*world, kTree);
  ASSERT_NE(board, nullptr);
  auto* t = board->GetComponent<Tunable>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(board->tag, "Board");
  EXPECT_EQ(board->layer, 10);
  EXPECT_EQ(board->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(t->count, 5);
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_EQ(t->label, "hi");
  EXPECT_EQ(t->offset, glm::vec3(0, 1, 0));
  EXPECT_EQ(t->levels, (std::vector<int>{1, 2, 3}));
  // Find starts below its own transform, so this path lacks the leading Board of the JSON
  // references.
  Transform* cell1 = board->transform().Find("cells/cell_1");
  ASSERT_NE(cell1, nullptr);
  EXPECT_FALSE(cell1->gameObject().activeSelf());
  EXPECT_EQ(t->anchor.get(), cell1);
  EXPECT_TRUE(t->anchorSeenInAwake);
  // An entry that refers to nothing still keeps its place, so the list stays three long and the
  // last Ref is unset.
  ASSERT_EQ(t->targets.size(), 3u);
  EXPECT_EQ(t->targets[0]->name, "cell_0");
  EXPECT_FALSE(t->targets[2]);
  // Positions in the JSON are relative to the parent: (1, 2, 3) + (0, 0, -1) = (1, 2, 2).
  EXPECT_EQ(board->transform().Find("cells/cell_0")->position(), glm::vec3(1, 2, 2));
}

TEST(ObjectTrees, CloneKeepsValuesAndPointsInsideTheCopy) {
  RegisterTunable();
  harness::TestWorld world;
  GameObject* board = Instantiate(*world, kTree);
  GameObject* copy = Instantiate(*board);
  ASSERT_NE(copy, nullptr);
  auto* t = copy->GetComponent<Tunable>();
  EXPECT_EQ(t->count, 5);
  EXPECT_EQ(t->levels, (std::vector<int>{1, 2, 3}));
  // A plain copy of the member would still point into the original board, so cloning has to
  // redirect references that lie inside the copied tree.
  EXPECT_EQ(t->anchor.get(), copy->transform().Find("cells/cell_1"));
  EXPECT_NE(t->anchor.get(), board->transform().Find("cells/cell_1"));
}

TEST(ObjectTrees, BadInputIsLoggedAndSurvived) {
  RegisterTunable();
  harness::TestWorld world;
  LogCapture log;
  // An unknown type, a value of the wrong kind, an unknown key and a dangling path sit in one
  // tree; each must be logged without keeping the others from being handled.
  json bad = json::parse(R"({ "name": "X", "components": [
      { "type": "NoSuchType" },
      { "type": "Tunable", "count": "many", "nosuch": 1, "anchor": "X/missing" } ] })");
  GameObject* x = Instantiate(*world, bad);
  ASSERT_NE(x, nullptr);
  EXPECT_TRUE(log.Contains("Unknown component type \"NoSuchType\""));
  EXPECT_TRUE(log.Contains("object \"X\", field Tunable.count: "));
  EXPECT_TRUE(log.Contains("Unknown field \"nosuch\""));
  EXPECT_TRUE(log.Contains("Reference \"X/missing\""));
  // The text could not be read as an int, so the member keeps its initial value.
  EXPECT_EQ(x->GetComponent<Tunable>()->count, 0);

  // Values of the wrong JSON kind where the builder itself reads them, at the root and in a child.
  struct Case {
    const char* text;
    const char* logged;
  };
  for (const Case& c : {Case{R"({ "name": 5, "components": [ { "type": "Tunable", "add": "yes" } ] })",
                             "component Tunable: \"add\" is no boolean; ignored"},
                        Case{R"({ "name": "P", "children": [ { "name": [], "tag": 1, "scale": "big" } ] })",
                             "bad name, tag, layer or transform values"}}) {
    // Cleared for each case, so a message from an earlier build can't satisfy this check.
    log.Clear();
    GameObject* built = Instantiate(*world, json::parse(c.text));
    ASSERT_NE(built, nullptr) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
  }
}

TEST(Scenes, LoadKeepsSurvivorsAndReplacesTheRest) {
  RegisterTunable();
  TempAssets assets;
  assets.Write("scenes/Second.json", json{{"objects", json::array({kTree})}});
  harness::TestWorld world;
  GameObject& keeper = world->CreateGameObject("GlobalSingleton");
  DontDestroyOnLoad(&keeper);
  GameObject& old = world->CreateGameObject("Old");
  // After the load the old object is gone and its plain reference must not be used; the Ref can
  // still be asked whether it lives.
  Ref<GameObject> keeperRef(&keeper), oldRef(&old);

  int factoryRuns = 0, loaded = 0;
  world->scenes().RegisterScene("Second", [&](Scene& scene) {
    ++factoryRuns;
    GameObject& made = world->CreateGameObject("Made");
    EXPECT_EQ(made.scene(), &scene);
    EXPECT_FALSE(made.activeInHierarchy());  // nothing wakes before the scene is activated
  });
  world->scenes().AddLoadedListener([&](Scene& s, LoadSceneMode) {
    ++loaded;
    EXPECT_EQ(s.name(), "Second");
    EXPECT_NE(world->Find("Board"), nullptr);
  });

  auto op = world->scenes().LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  float lastProgress = -1.0f;
  int frames = 0;
  // Each Step moves the load on. The cap of 100 frames turns a load that never finishes into a
  // failed check instead of a hang.
  while (!op->isDone && frames < 100) {
    EXPECT_GE(op->progress, lastProgress);
    lastProgress = op->progress;
    EXPECT_TRUE(oldRef);  // the old scene lives until the new one is ready
    world.Step();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);  // built over several frames
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(factoryRuns, 1);
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(world->scenes().activeScene().name(), "Second");
  GameObject* board = world->Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->GetComponent<Tunable>()->anchorSeenInAwake);
  EXPECT_NE(world->Find("Made"), nullptr);

  // Loading again replaces the scene's own objects but not the survivor.
  Ref<GameObject> boardRef(board);
  // The blocking load is complete when it returns, so the checks follow without a Step. The
  // listener is still registered, which takes the loaded count to 2.
  ASSERT_TRUE(world->scenes().LoadScene("Second"));
  EXPECT_FALSE(boardRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(loaded, 2);
}

TEST(Scenes, UnknownSceneIsReportedToTheCaller) {
  harness::TestWorld world;
  EXPECT_FALSE(world->scenes().LoadScene("Nowhere"));
  EXPECT_EQ(world->scenes().LoadSceneAsync("Nowhere"), nullptr);
  // No factory is registered under this name, so only a file could supply the scene. Both calls
  // signal failure through their return value, and the reason is read here, with the path given
  // relative to the asset root.
  EXPECT_EQ(world->scenes().lastError(), "scenes/Nowhere.json: the file is missing");
}
