#pragma once
// The tutorial's dimmed screen: a UI graphic that darkens its whole rectangle except one cut-out.
// GuideMask lets touches through the cut-out only, so the player can press exactly the highlighted
// control; GuideMaskNew takes every touch, so the introduction advances only through its own button.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class GuideMask : public engine::Graphic {
 public:
  engine::Ref<engine::RectTransform> mTarget;  // the rectangle to cut out
  glm::vec3 mTargetMin{0.0f}, mTargetMax{0.0f};  // its corners in the mask's own coordinates
  bool mCanRefresh = true;                       // a refresh is pending

  void SetTarget(engine::RectTransform* target);
  void SetTarget(const glm::vec3& tarMin, const glm::vec3& tarMax);
  // Takes the pending refresh: the target's bounds become the cut-out.
  void RefreshView();
  // Whether a cut-out is set (both corners at the origin mean none: the whole rectangle is dark).
  bool HasCutOut() const { return mTargetMin != glm::vec3(0.0f) || mTargetMax != glm::vec3(0.0f); }
  bool CutOutContains(const glm::vec2& localPoint) const;

  void PopulateMesh(engine::UiMesh& mesh) override;
  bool IsRaycastLocationValid(const glm::vec2& localPoint) const override;

  static void RegisterType();

 protected:
  void Awake() override { RefreshView(); }
};

class GuideMaskNew : public GuideMask {
 public:
  bool IsRaycastLocationValid(const glm::vec2&) const override { return true; }

  static void RegisterType();
};
