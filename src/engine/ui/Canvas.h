#pragma once
// The UI root: a screen-space canvas of the 720 × 1280 reference size. Its rectangle is the screen,
// so world x, y of every element under it are screen pixels. Children draw in sibling order, later
// siblings on top; canvases draw by sorting order.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  glm::vec2 referenceResolution{720.0f, 1280.0f};

  // A canvas with no canvas above it draws its tree; nested canvases draw as part of their root.
  bool isRootCanvas() const;
  float scaleFactor() const { return 1.0f; }  // the logical frame is the reference size

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitScreen();
};

// Fades and gates a whole subtree. Switching it (or its gates) bumps Transform::ancestryVersion,
// so buttons below that cache what their groups allow ask again.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

 protected:
  void OnEnable() override { Transform::BumpAncestryVersion(); }
  void OnDisable() override { Transform::BumpAncestryVersion(); }

 private:
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

// Clips everything under it to its own rectangle (a scroll view's viewport). Graphics wholly
// outside are not drawn at all, so a long list costs what its visible rows cost.
class RectMask2D : public Component {};

// One graphic as the UI pass meets it, with what its groups say.
struct GraphicVisit {
  Graphic* graphic;
  float alpha;          // product of the group alphas above it
  bool blocksRaycasts;  // every group above lets rays hit
  bool interactable;
  bool clipped = false;  // under a mask: only `clip` shows and takes touches
  Rect clip{};           // screen pixels, origin bottom-left
};

// The enabled graphics of a canvas tree in draw order; inactive objects and their children are skipped.
void CollectGraphics(const Canvas& canvas, std::vector<GraphicVisit>& out);
// The graphic hides the whole screen: opaque, unfaded, unmasked, upright and covering every pixel.
bool CoversScreen(const GraphicVisit& visit);

}  // namespace engine
