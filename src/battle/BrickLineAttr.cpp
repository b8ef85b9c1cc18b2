/*
 * Flies a pooled light trail over axis-aligned legs to a random point on the frame, then hands its
 * object back. SetStartPos picks the edge and the end point and fills the ring of waypoints.
 * MoveTo runs one tween per leg, each completion taking the next waypoint, until the ring is empty
 * and Finish waits and reclaims. The caller must already have placed the object, since SetStartPos
 * plans the route but leaves the transform where it stands.
 */
#include "battle/BrickLineAttr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Effects.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"
#include "util/GameTools.h"

namespace {
float R(float a, float b) { return engine::Random::RangeFloat(a, b); }
}  // namespace

void BrickLineAttr::SetStartPos(const glm::vec3& startPos) {
  GameObjectCenter* center = GameObjectCenter::Instance();
  glm::vec3 e1(0.0f), e2(0.0f);
  if (center && center->lineEnd1 && center->lineEnd2) {
    e1 = center->lineEnd1->position();
    e2 = center->lineEnd2->position();
  } else {
    engine::Log::Warn("BrickLineAttr: no frame corners in the scene; the trail ends where it starts");
    e1 = e2 = startPos;
  }
  SetStartPos(startPos, e1, e2);
}

void BrickLineAttr::SetStartPos(const glm::vec3& s, const glm::vec3& e1, const glm::vec3& e2) {
  // A reused trail may still have tweens from its last flight; left running, they would drag it
  // off the new route or reclaim it on the way.
  move_.Kill();
  finish_.Kill();
  queueHead = queueCount = 0;
  line = GameTools::RandomWeight(endLineWeight) + 1;
  switch (line) {
    case 1: endPos = {R(e1.x + 1.0f, e2.x), kY, e1.z + 0.7f}; break;
    case 2: endPos = {e2.x, kY, R(e1.z + 1.0f, e2.z)}; break;
    case 3: endPos = {R(e1.x + 1.0f, e2.x), kY, e2.z}; break;
    default: endPos = {e1.x, kY, R(e1.z + 1.0f, e2.z)}; break;
  }
  // endPos has to be set before this call, because the route is laid out to line up with it.
  RandomPosQuene(line, e1.z - s.z, s, e1, e2);
  Enqueue(endPos.x, endPos.z);
  nextPos = aimPosQueue[static_cast<size_t>(queueHead)];
  queueHead = (queueHead + 1) % static_cast<int>(aimPosQueue.size());
  --queueCount;
  MoveTo();
}

// Writes behind the last waiting waypoint, wrapping round the ring: with queueHead 4 and
// queueCount 3 the slot is (4 + 3) % 6 = 1. A full ring drops the point.
void BrickLineAttr::Enqueue(float x, float z) {
  if (queueCount >= static_cast<int>(aimPosQueue.size())) return;
  const int at = (queueHead + queueCount) % static_cast<int>(aimPosQueue.size());
  aimPosQueue[static_cast<size_t>(at)] = glm::vec3(x, kY, z);
  ++queueCount;
}

void BrickLineAttr::RandomPosQuene(int edge, float distance, const glm::vec3& s, const glm::vec3& e1,
                                   const glm::vec3& e2) {
  const int k = engine::Random::RangeInt(2, 4);
  const float h = distance / 2.0f;
  // With s.z = -40 and e1.z = -20, h is 10, m is -30 and m + h falls on the near edge at -20.
  const float m = s.z + h;  // halfway to the frame's near edge
  switch (edge) {
    case 1:
      if (k == 3) {
        const float x = s.x + R(-2.0f, 2.0f);
        Enqueue(s.x, m);
        Enqueue(x, m);
        Enqueue(x, m + h);
        Enqueue(endPos.x, m + h);
      } else {
        Enqueue(s.x, m);
        Enqueue(endPos.x, m);
      }
      break;
    case 2:
    case 4: {
      // q lies 1.8 to 4 units outside the frame, so the trail passes round the side and meets its
      // end point from beyond the edge.
      const float q = edge == 2 ? endPos.x + R(1.8f, 4.0f) : endPos.x - R(1.8f, 4.0f);
      Enqueue(s.x, m);
      Enqueue(q, m);
      Enqueue(q, endPos.z);
      break;
    }
    default: {
      const float side = engine::Random::RangeInt(1, 3) == 1 ? e1.x - R(1.8f, 4.0f) : e2.x + R(1.8f, 4.0f);
      // w is past the far edge, so the last leg turns back onto it.
      const float w = endPos.z + R(1.8f, 2.5f);
      Enqueue(s.x, m);
      Enqueue(side, m);
      Enqueue(side, w);
      Enqueue(endPos.x, w);
      break;
    }
  }
}

// A leg takes 0.15 to 0.35 s whatever its length, so longer legs fly faster.
void BrickLineAttr::MoveTo() {
  move_ = engine::Tweens::Move(transform(), nextPos, R(0.15f, 0.35f)).OnComplete([this] {
    transform().SetPosition(nextPos);
    if (queueCount > 0) {
      nextPos = aimPosQueue[static_cast<size_t>(queueHead)];
      queueHead = (queueHead + 1) % static_cast<int>(aimPosQueue.size());
      --queueCount;
      MoveTo();
    } else {
      Finish();
    }
  });
}

void BrickLineAttr::Finish() {
  finish_ = engine::Tweens::CreateSequence().AppendInterval(0.5f).AppendCallback([this] {
    // Cleared before the reclaim, so the next use does not show this streak.
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
    if (GameFactory* factory = Factory()) {
      factory->Reclaim(static_cast<int>(PoolId::Effect_Line), &gameObject());
    } else {
      gameObject().SetActive(false);
    }
  });
  finish_.SetTarget(gameObject());
}

void BrickLineAttr::RegisterType() {
  engine::TypeRegistry::Global().Register<BrickLineAttr>("BrickLineAttr").Field("endLineWeight", &BrickLineAttr::endLineWeight);
}
