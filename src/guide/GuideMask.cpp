#include "guide/GuideMask.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

void GuideMask::SetTarget(engine::RectTransform* target) {
  mTarget.Reset(target);
  mCanRefresh = true;
  RefreshView();
}

void GuideMask::SetTarget(const glm::vec3& tarMin, const glm::vec3& tarMax) {
  mTarget.Reset();
  mTargetMin = tarMin;
  mTargetMax = tarMax;
  mCanRefresh = false;
}

void GuideMask::RefreshView() {
  if (!mCanRefresh) return;
  mCanRefresh = false;
  glm::vec3 lo(0.0f), hi(0.0f);
  if (engine::RectTransform* target = mTarget.get()) {
    // The target's corners in this graphic's local space: its bounds relative to the mask.
    glm::vec3 corners[4];
    target->GetWorldCorners(corners);
    const engine::Transform& self = transform();
    lo = hi = self.InverseTransformPoint(corners[0]);
    for (const glm::vec3& c : corners) {
      const glm::vec3 p = self.InverseTransformPoint(c);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    lo.z = hi.z = 0.0f;
  }
  // The mesh is built from these every frame it is drawn, so a change shows at once.
  mTargetMin = lo;
  mTargetMax = hi;
}

bool GuideMask::CutOutContains(const glm::vec2& p) const {
  return HasCutOut() && p.x >= mTargetMin.x && p.x <= mTargetMax.x && p.y >= mTargetMin.y && p.y <= mTargetMax.y;
}

void GuideMask::PopulateMesh(engine::UiMesh& mesh) {
  const engine::Rect r = LocalRect();
  const engine::Color c = drawColor();
  const glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
  if (!HasCutOut()) {
    mesh.Quad(r.min(), r.max(), uv, c);
    return;
  }
  // A frame of four bands around the cut-out, which stays clear: the mask's corners (top-left,
  // top-right, bottom-right, bottom-left), then the cut-out's in the same order. A cut-out reaching
  // past the mask is clipped to it.
  const glm::vec2 lo = glm::clamp(glm::vec2(mTargetMin), r.min(), r.max());
  const glm::vec2 hi = glm::clamp(glm::vec2(mTargetMax), r.min(), r.max());
  const glm::vec2 corner[8] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y},
                               {lo.x, hi.y},          {hi.x, hi.y},                    {hi.x, lo.y},     {lo.x, lo.y}};
  const int base = static_cast<int>(mesh.vertices.size());
  for (const glm::vec2& p : corner) mesh.Vertex(p, {0.5f, 0.5f}, c);
  constexpr int kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6}, {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
  for (const auto& t : kTriangles) mesh.Triangle(base + t[0], base + t[1], base + t[2]);
}

bool GuideMask::IsRaycastLocationValid(const glm::vec2& localPoint) const { return !CutOutContains(localPoint); }

void GuideMask::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GuideMask>("GuideMask")
      .Field("color", &GuideMask::color)
      .Field("raycastTarget", &GuideMask::raycastTarget)
      .Field("mTarget", &GuideMask::mTarget);
}

void GuideMaskNew::RegisterType() {
  engine::TypeRegistry::Global().Register<GuideMaskNew>("GuideMaskNew").Inherit<GuideMask>();
}
