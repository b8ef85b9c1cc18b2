// Inheritance in the type registry: a derived type takes over its base's fields whichever of the two
// is registered first, and the game's own panels get the panel base's fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "harness/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {

// Registers small class families with the global type registry in awkward orders and checks which
// fields each type ends up with. The first test goes on to build an object from JSON, so that the
// inherited fields are proved to be written as well as listed. The registry is shared by the whole
// process, so the test types carry names of their own and stay registered after their test. The
// last test compares the game's panels with their common base in the same registry.
class LateBase : public Behaviour {
 public:
  int hp = 0;
  std::string tag;
};
class EarlyChild : public LateBase {
 public:
  float speed = 0.0f;
  int rank = 0;
};
class EarlyGrandChild : public EarlyChild {
 public:
  bool boss = false;
};
class Orphan : public Behaviour {};
class LoopA : public Behaviour {
 public:
  int rank = 0;
};
class LoopB : public Behaviour {};

// Keeps the registry's order, since the tests check where inherited fields stand as well as that
// they exist. The info must not be null, so the type has to be registered first.
std::vector<std::string> FieldNames(const TypeInfo* info) {
  std::vector<std::string> names;
  for (const auto& f : info->fields) names.push_back(f.name);
  return names;
}

}  // namespace

TEST(TypeInheritance, DerivedRegisteredBeforeItsBaseGetsTheBaseFields) {
  auto& types = TypeRegistry::Global();
  // Children first, one by type and one by name; the base comes last.
  types.Register<EarlyGrandChild>("EarlyGrandChild").Inherit("EarlyChild").Field("boss", &EarlyGrandChild::boss);
  // Inherit stands between the two fields on purpose: the base's fields must land after speed and
  // before rank.
  types.Register<EarlyChild>("EarlyChild").Field("speed", &EarlyChild::speed).Inherit<LateBase>().Field("rank", &EarlyChild::rank);
  // Leaves tag out for now, so that the second registration below has something new to pass on.
  types.Register<LateBase>("LateBase").Field("hp", &LateBase::hp);

  // The base's fields stand where Inherit was called, through every level.
  EXPECT_EQ(FieldNames(types.Find("EarlyChild")), (std::vector<std::string>{"speed", "hp", "rank"}));
  EXPECT_EQ(FieldNames(types.Find(std::type_index(typeid(EarlyGrandChild)))),
            (std::vector<std::string>{"speed", "hp", "rank", "boss"}));

  // A base registered again with more fields passes them on as well.
  types.Register<LateBase>("LateBase").Field("hp", &LateBase::hp).Field("tag", &LateBase::tag);
  // The grandchild was not registered again; the new field reaches it through EarlyChild, in the
  // place of the base's fields.
  EXPECT_EQ(FieldNames(types.Find("EarlyGrandChild")), (std::vector<std::string>{"speed", "hp", "tag", "rank", "boss"}));

  harness::TestWorld world;
  GameObject* o = Instantiate(*world, json::parse(R"({ "name": "G", "components": [
      { "type": "EarlyGrandChild", "hp": 7, "tag": "x", "speed": 1.5, "rank": 2, "boss": true } ] })"));
  ASSERT_NE(o, nullptr);
  auto* g = o->GetComponent<EarlyGrandChild>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->hp, 7);
  EXPECT_EQ(g->tag, "x");
  EXPECT_FLOAT_EQ(g->speed, 1.5f);
  EXPECT_EQ(g->rank, 2);
  EXPECT_TRUE(g->boss);
}

TEST(TypeInheritance, MissingOrCircularBaseIsLoggedAndTheOwnFieldsStay) {
  auto& types = TypeRegistry::Global();
  // Has to exist before the types are registered, so that it catches what they log.
  LogCapture log;
  types.Register<Orphan>("Orphan").Inherit("NoSuchBase");
  EXPECT_TRUE(FieldNames(types.Find("Orphan")).empty());
  EXPECT_TRUE(log.Contains("Orphan inherits NoSuchBase, which is not registered"));

  // The circle is made of names alone: the two C++ classes are unrelated. LoopB is not yet known
  // here, and registering it next closes the circle.
  types.Register<LoopA>("LoopA").Field("rank", &LoopA::rank).Inherit("LoopB");
  types.Register<LoopB>("LoopB").Inherit("LoopA");
  const TypeInfo* a = types.Find("LoopA");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->FindField("rank"), nullptr);
  EXPECT_TRUE(log.Contains("in a circle"));
}

TEST(TypeInheritance, EveryGamePanelHasThePanelBaseFields) {
  RegisterGameTypes();
  const auto& types = TypeRegistry::Global();
  const TypeInfo* base = types.Find("UIPanelBase");
  ASSERT_NE(base, nullptr);
  for (const char* panel : {"MenuPanel", "BalancePanel", "PaypalPanel", "StageRewardPanel", "BossComingPanel",
                            "BossSuccessPanel", "LevelFailedPanel", "EliteComingPanel", "EliteRewardPanel"}) {
    SCOPED_TRACE(panel);
    const TypeInfo* info = types.Find(panel);
    ASSERT_NE(info, nullptr);
    // Only the names are compared, and a panel may have further fields of its own.
    for (const auto& f : base->fields) EXPECT_NE(info->FindField(f.name), nullptr) << f.name;
  }
}
