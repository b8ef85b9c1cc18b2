// Order of notifications, activation, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// Records the order in which a world notifies its components, and compares it with the expected
// sequence. Recorder objects append "id.Event" to this one global list while the world steps, or
// at once when objects are created, activated or switched off. Tests usually clear the list after
// their setup, so that a comparison covers a single action. Other tests use Ref handles to see
// when a destroyed object or component is really gone, and which lookups reach inactive objects.
std::vector<std::string> g_events;

// Logs its notifications under id. The two optional hooks let a test act from inside Awake or
// Update, where changes to the world are hardest to order.
class Recorder : public Behaviour {
 public:
  std::string id = "?";
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;

 protected:
  void Awake() override {
    // Logged before the hook runs, so whatever the hook triggers appears after this entry. Update
    // follows the same order.
    g_events.push_back(id + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
  void Start() override { g_events.push_back(id + ".Start"); }
  void FixedUpdate() override { g_events.push_back(id + ".FixedUpdate"); }
  void Update() override {
    g_events.push_back(id + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

Recorder& Add(GameObject& o, const std::string& id) {
  // Set the id before the component can be notified: add it to an inactive object first.
  bool was = o.activeSelf();
  // While the object is inactive, AddComponent sends no Awake, which leaves time to set the id. On
  // an object that already carries an enabled Recorder, this toggle would log that one's OnDisable
  // and OnEnable too.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.id = id;
  // For an object that was active, Awake and OnEnable run inside this call, so both are in the
  // list when Add returns. An inactive object stays inactive and logs nothing yet.
  o.SetActive(was);
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is global and outlives a test, so entries from the previous one would otherwise spoil
  // the first comparison.
  void SetUp() override { g_events.clear(); }
  harness::TestWorld world;
};

}  // namespace

TEST_F(LifecycleTest, CreatedEnabledStartedBeforeFirstUpdate) {
  GameObject& a = world->CreateGameObject("A");
  Add(a, "A");
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  g_events.clear();
  world.Step(1, 0.02f);  // exactly one fixed step
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
  GameObject& a = world->CreateGameObject("A");
  Recorder& ra = Add(a, "A");
  GameObject& c = world->CreateGameObject("C");
  Add(c, "C");
  // Takes A and C past their Start, so the lists below hold no Start from them.
  world.Step(1, 0.001f);
  g_events.clear();

  Ref<GameObject> spawned;
  ra.onUpdate = [&](Recorder& self) {
    // A updates again in the next frame; without this guard it would create a second B and destroy
    // C again.
    if (spawned) return;
    GameObject& b = self.gameObject().world().CreateGameObject("B");
    Add(b, "B");
    spawned = &b;
    // Called during A's update, yet C still gets Update and LateUpdate in this frame. OnDisable
    // and OnDestroy come after the last LateUpdate.
    Destroy(&c);
  };
  world.Step(1, 0.001f);  // no fixed step at this frame time
  // B wakes at once but waits for the next frame to start and update; C lives to the end of the frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Update", "B.Awake", "B.OnEnable", "C.Update", "A.LateUpdate",
                                                "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
  g_events.clear();
  world.Step(1, 0.001f);
  // B.Start precedes A.Update although A is older: pending starts run before the frame's updates.
  // The three short frames add up to 0.003 s, still too little for a fixed step.
  EXPECT_EQ(g_events, (std::vector<std::string>{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
  GameObject& parent = world->CreateGameObject("P");
  GameObject& child = world->CreateGameObject("C", &parent.transform());
  GameObject& grandchild = world->CreateGameObject("G", &child.transform());
  Add(parent, "P");
  Add(child, "C");
  Add(grandchild, "G");
  world.Step();
  g_events.clear();

  parent.SetActive(false);
  // The notifications run from the parent down to the grandchild.
  EXPECT_EQ(g_events, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
  EXPECT_FALSE(grandchild.activeInHierarchy());
  // Each object keeps its own switch; being active in the hierarchy also needs its ancestors
  // switched on.
  EXPECT_TRUE(grandchild.activeSelf());
  g_events.clear();
  world.Step();
  EXPECT_TRUE(g_events.empty());

  // A child switched off by itself stays off when the parent comes back.
  child.SetActive(false);
  parent.SetActive(true);
  // G's own switch is on, but it hangs below C, which is off, so it stays silent too.
  EXPECT_EQ(g_events, (std::vector<std::string>{"P.OnEnable"}));
  g_events.clear();
  child.SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.OnEnable", "G.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheObjectToBecomeActive) {
  GameObject& o = world->CreateGameObject("O");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.id = "R";
  // Separates the two conditions: Awake needs an active object, while OnEnable also needs the
  // component switched on.
  r.SetEnabled(false);
  EXPECT_TRUE(g_events.empty());
  o.SetActive(true);  // wakes even while disabled, enables only when switched on
  EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake"}));
  r.SetEnabled(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedInAwakeIsNotEnabled) {
  GameObject& o = world->CreateGameObject("O");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.id = "R";
  r.onAwake = [](Recorder& self) { self.gameObject().SetActive(false); };
  o.SetActive(true);
  // The object goes inactive between Awake and OnEnable, so OnEnable is skipped, and no OnDisable
  // is sent because the component was never enabled.
  EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake"}));
  EXPECT_FALSE(o.activeInHierarchy());
}

TEST_F(LifecycleTest, WeakHandleEmptiesAfterTheDeferredDestroy) {
  GameObject& parent = world->CreateGameObject("P");
  GameObject& child = world->CreateGameObject("C", &parent.transform());
  Recorder& rc = Add(child, "C");
  Ref<GameObject> p(&parent);
  Ref<Recorder> r(&rc);
  Ref<Transform> t(&child.transform());
  // Destroying the parent takes its child along with the child's components, including the
  // Transform, so handles to different kinds of target must empty together.
  Destroy(&parent);
  EXPECT_TRUE(p);  // still there until the end of the frame
  EXPECT_TRUE(r);
  world.Step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(r);
  EXPECT_FALSE(t);
  EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  GameObject& o = world->CreateGameObject("O");
  Recorder& r = Add(o, "R");
  Ref<Recorder> ref(&r);
  Destroy(&r);
  world.Step();
  EXPECT_FALSE(ref);
  // After the deferred destroy, the object no longer lists the component, and the object itself
  // still counts in the world.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world->objectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& o = world->CreateGameObject("O");
  Ref<GameObject> ref(&o);
  Destroy(&o, 0.5f);
  // The game time checked is about 0.4 s, then 0.6 s, on either side of the 0.5 s delay.
  world.RunFor(0.4);
  EXPECT_TRUE(ref);
  world.RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
  GameObject& canvas = world->CreateGameObject("Canvas");
  GameObject& bg = world->CreateGameObject("bg", &canvas.transform());
  GameObject& btn = world->CreateGameObject("btn_get", &bg.transform());
  btn.tag = "Trashcan";
  Add(btn, "B");
  EXPECT_EQ(canvas.transform().Find("bg/btn_get"), &btn.transform());
  EXPECT_EQ(canvas.transform().Find("bg/missing"), nullptr);
  // World lookup takes a full path from a root or, on the next line, a bare name at some depth.
  EXPECT_EQ(world->Find("Canvas/bg/btn_get"), &btn);
  EXPECT_EQ(world->Find("btn_get"), &btn);
  EXPECT_EQ(world->FindWithTag("Trashcan"), &btn);
  EXPECT_EQ(world->FindObjectOfType<Recorder>(), btn.GetComponent<Recorder>());
  EXPECT_EQ(canvas.GetComponentInChildren<Recorder>(), btn.GetComponent<Recorder>());
  // Switching off the middle object makes the button inactive in the hierarchy, though its own
  // switch is still on.
  bg.SetActive(false);
  EXPECT_EQ(world->Find("btn_get"), nullptr);  // inactive objects are not found by name
  EXPECT_EQ(world->FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(world->FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(canvas.transform().Find("bg/btn_get"), &btn.transform());  // but by path from a parent
}
