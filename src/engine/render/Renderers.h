#pragma once
// The field's solid things: shaded boxes, sprites (flat or facing the camera) and 3D text labels.
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A box of `size` around the object's origin, in its local axes. Faces are shaded by a fixed light
// from above, front and left; a sprite, if set, covers every face.
class BoxRenderer : public Renderer {
 public:
  glm::vec3 size{1.0f};
  Color color = Color::white();
  Sprite sprite;
  bool shaded = true;

  void Build(FieldDrawList& list, const ViewInfo& view) override;
};

// A sprite in the object's local x–y plane, sized by its pixels per unit; or, as a billboard,
// always turned to face the camera.
class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  bool billboard = false;

  void Build(FieldDrawList& list, const ViewInfo& view) override;
};

// A text label in the field. One text pixel is characterSize / 100 units.
class TextMesh : public Renderer {
 public:
  std::string text;
  int fontSize = 32;
  float characterSize = 1.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color color = Color::white();
  bool billboard = false;

  void Build(FieldDrawList& list, const ViewInfo& view) override;
  // The label's size in world units.
  glm::vec2 size();

 private:
  void Refresh();
  std::string renderedText_;
  TextSettings renderedSettings_;
  std::shared_ptr<Texture> texture_;
  bool rendered_ = false;
};

// The quad of a w × h rectangle with its pivot at `origin`, either in the object's plane or
// facing the camera (helper shared by sprites, labels and particles).
void PlaneCorners(const glm::mat4& world, const glm::vec2& min, const glm::vec2& max, glm::vec3 (&out)[4]);
void BillboardCorners(const glm::vec3& center, const glm::vec2& scale, const ViewInfo& view, const glm::vec2& min,
                      const glm::vec2& max, glm::vec3 (&out)[4]);

}  // namespace engine
