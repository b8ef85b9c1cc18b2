// Local and world space, parenting and sibling order.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {
// Checks poses against values worked out by hand, comparing each component within a small
// tolerance because rotations and scales leave rounding errors. The tests build small hierarchies
// in a fresh world, change a parent or the order of siblings, and read the result back through the
// children.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                       << b.y << "," << b.z;
}
}  // namespace

TEST(Transform, WorldAndLocalSpaceThroughParents) {
  harness::TestWorld world;
  GameObject& p = world->CreateGameObject("P");
  p.transform().SetPosition({10, 0, 0});
  p.transform().SetLocalEulerAngles({0, 90, 0});
  p.transform().SetLocalScale(glm::vec3(2.0f));
  GameObject& c = world->CreateGameObject("C", &p.transform());
  c.transform().SetLocalPosition({0, 0, 1});
  // Turning 90° about y takes +z to +x; scale 2 doubles the offset.
  ExpectNear(c.transform().position(), {12, 0, 0});
  // The child has no turn of its own, so its forward is the parent's.
  ExpectNear(c.transform().forward(), {1, 0, 0});
  // The way back undoes each part in turn: (12,0,0) less the parent's position is (2,0,0), turned
  // back (0,0,2), and halved (0,0,1).
  ExpectNear(p.transform().InverseTransformPoint(c.transform().position()), {0, 0, 1});

  // Moving the parent moves the child; the child's world version notices.
  uint64_t v = c.transform().worldVersion();
  p.transform().SetPosition({0, 5, 0});
  EXPECT_GT(c.transform().worldVersion(), v);
  ExpectNear(c.transform().position(), {2, 5, 0});

  // Reparenting keeps the world pose unless asked not to.
  c.transform().SetParent(nullptr);
  ExpectNear(c.transform().position(), {2, 5, 0});
  ExpectNear(c.transform().lossyScale(), {2, 2, 2});
  c.transform().SetParent(&p.transform(), false);
  // With false the local values stay and the world pose changes. While the child had no parent its
  // local position was its world position, (2,5,0), and that is now read relative to the parent.
  ExpectNear(c.transform().localPosition(), {2, 5, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(0, 270, 0), glm::vec3(10, 0, 350)}) {
    // The angles must come back in the same form, 350 and not -10, though both name one rotation.
    ExpectNear(Transform::EulerFromQuat(Transform::QuatFromEuler(e)), e, 1e-2f);
  }
}

TEST(Transform, SiblingOrderAndLookAt) {
  harness::TestWorld world;
  GameObject& root = world->CreateGameObject("Root");
  GameObject& a = world->CreateGameObject("a", &root.transform());
  GameObject& b = world->CreateGameObject("b", &root.transform());
  GameObject& c = world->CreateGameObject("c", &root.transform());
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &c.transform());
  // The order is now c, a, b; moving a to the end below makes it c, b, a, which leaves b at index
  // 1.
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  a.transform().SetAsLastSibling();
  EXPECT_EQ(root.transform().GetChild(2), &a.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);

  a.transform().SetPosition({0, 0, 0});
  a.transform().LookAt({5, 0, 5});
  ExpectNear(a.transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
  // A parent cannot become its own child's child.
  root.transform().SetParent(&a.transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
}
