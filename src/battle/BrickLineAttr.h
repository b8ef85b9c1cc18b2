#pragma once
// The light trail from a destroyed brick: a few straight legs that zigzag to a point on one edge of
// the frame spanned by GameObjectCenter's lineEnd1 (smaller x and z) and lineEnd2, then it fades and
// goes back to its pool.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

class BrickLineAttr : public engine::Behaviour {
 public:
  static constexpr float kY = 1.5f;  // every waypoint lies at this height

  // Waypoints still ahead, in order (a fixed ring: a trail has at most five).
  std::array<glm::vec3, 6> aimPosQueue{};
  int queueHead = 0, queueCount = 0;
  glm::vec3 nextPos{0.0f};
  glm::vec3 endPos{0.0f};
  std::array<int, 4> endLineWeight{60, 15, 10, 15};
  int line = 1;  // the edge of the last trail, 1–4

  void SetStartPos(const glm::vec3& startPos);
  // The same with the frame's corners given.
  void SetStartPos(const glm::vec3& startPos, const glm::vec3& e1, const glm::vec3& e2);

  static void RegisterType();

 private:
  void RandomPosQuene(int edge, float distance, const glm::vec3& s, const glm::vec3& e1, const glm::vec3& e2);
  void Enqueue(float x, float z);
  void MoveTo();
  void Finish();

  engine::Tween move_;
  engine::Sequence finish_;
};
