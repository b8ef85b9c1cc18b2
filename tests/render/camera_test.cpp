// The camera's projection: world → screen → ray comes back through the original point.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "harness/TestWorld.h"

using namespace engine;

namespace {

// Checks the camera's mapping between world and screen in both directions, its axes, and which
// camera counts as the main one. The helper measures how far a point lies from a ray: it takes
// away the part of the offset that runs along the ray and returns the length of the rest. That
// holds only for a direction of length 1, so the round-trip test checks the length before it
// relies on the distance.
float DistanceToRay(const Ray& r, const glm::vec3& p) {
  glm::vec3 v = p - r.origin;
  return glm::length(v - r.direction * glm::dot(v, r.direction));
}

TEST(Camera, WorldToScreenToRayHitsTheOriginalPoint) {
  struct Case {
    glm::vec3 position, euler;
    float fov;
    glm::vec3 point;
  };
  // The cases mix offset, pitch, yaw, roll and field of view. The last camera looks straight down,
  // a pitch of 90 degrees, where yaw and roll turn about the same axis.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 60, {1.5f, -2.0f, 12.0f}},
      {{0, 12, -8}, {50, 0, 0}, 45, {-3.0f, 0.0f, 4.0f}},
      {{4, 3, -10}, {15, -20, 5}, 70, {0.5f, 1.0f, 2.0f}},
      {{0, 20, 0}, {90, 0, 0}, 30, {2.0f, 0.0f, 1.0f}},
  };
  harness::TestWorld w;
  GameObject& o = w->CreateGameObject("cam");
  Camera& cam = o.AddComponent<Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera at " << c.position.x << "," << c.position.y << "," << c.position.z);
    o.transform().SetPosition(c.position);
    o.transform().SetEulerAngles(c.euler);
    cam.fieldOfView = c.fov;
    glm::vec3 s = cam.WorldToScreenPoint(c.point);
    // The z of a screen point is its depth in front of the camera. The test stops here if it is
    // not positive, since the way back starts from this point.
    ASSERT_GT(s.z, 0.0f);
    Ray ray = cam.ScreenPointToRay(glm::vec2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f);
    // Going back through the depth lands on the same point.
    EXPECT_LT(glm::distance(cam.ScreenToWorldPoint(s), c.point), 1e-3f);
  }
}

TEST(Camera, LooksAlongPlusZWithPlusXRightAndPlusYUp) {
  harness::TestWorld w;
  Camera& cam = w->CreateGameObject("cam").AddComponent<Camera>();
  cam.fieldOfView = 90.0f;  // one unit off-axis at distance d lands half a screen height × 1/d away
  glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, Screen::width / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.y, Screen::height / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
  glm::vec3 right = cam.WorldToScreenPoint({1, 0, 10});
  glm::vec3 up = cam.WorldToScreenPoint({0, 1, 10});
  // The sideways offset is also measured in screen heights: the field of view is vertical and
  // pixels are square, so both axes share one scale.
  EXPECT_NEAR(right.x - centre.x, Screen::height / 2.0f / 10.0f, 1e-3f);
  EXPECT_NEAR(up.y - centre.y, Screen::height / 2.0f / 10.0f, 1e-3f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}).z, 0.0f);  // behind the camera
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirst) {
  harness::TestWorld w;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = w->CreateGameObject("a").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first);
  GameObject& tagged = w->CreateGameObject("b");
  tagged.tag = "MainCamera";
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  // An inactive camera no longer counts, tagged or not, so the choice falls back to the first one.
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
