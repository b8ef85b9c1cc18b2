#pragma once
// UI graphics: something drawn in a layout rectangle. A graphic builds its mesh in local space each
// frame it is drawn; the renderer transforms it to the screen and batches it by texture.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Fonts.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiVertex {
  glm::vec2 position;  // local space of the graphic
  glm::vec2 uv;
  Color color;
};

class UiMesh {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int Vertex(const glm::vec2& p, const glm::vec2& uv, const Color& c) {
    vertices.push_back({p, uv, c});
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // uv: (u0, v0) at the top-left corner, (u1, v1) at the bottom-right.
  void Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& uv, const Color& c);

  std::vector<UiVertex> vertices;
  std::vector<int> indices;
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  // Pressed and disabled looks multiply the colour without touching it.
  void SetTint(const Color& tint) { tint_ = tint; }
  Color drawColor() const { return color * tint_; }

  // Fills the mesh in local space, in the graphic's own colour (group alpha is applied after).
  virtual void PopulateMesh(UiMesh& mesh) = 0;
  virtual Texture* mainTexture() { return nullptr; }
  // A graphic may pass touches through parts of its rectangle (a cut-out, for instance).
  virtual bool IsRaycastLocationValid(const glm::vec2& /*localPoint*/) const { return true; }
  // Every pixel of its rectangle is painted over, whatever lies beneath (before group alpha).
  virtual bool IsOpaque() const { return false; }

 protected:
  Rect LocalRect() const;

 private:
  Color tint_ = Color::white();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool nativeSizeOnLoad = false;  // a file asked for the sprite's own size

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh) override;
  Texture* mainTexture() override { return sprite.texture(); }
  // Only a plain colour is known to be: a sprite's pixels may let the scene through.
  bool IsOpaque() const override { return !sprite && type != ImageType::Filled && drawColor().a >= 1.0f; }

 private:
  void Sliced(UiMesh& mesh, const Rect& r, const Color& c);
  void Filled(UiMesh& mesh, const Rect& r, const Color& c);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class WrapMode { Wrap, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 24;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  WrapMode horizontalOverflow = WrapMode::Wrap;
  // Shrinks the text, down to resizeTextMinSize, until its block fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;

  // The size the text needs at fontSize: without wrapping for the width, wrapped at the rectangle
  // for the height.
  float preferredWidth();
  float preferredHeight();
  // The size the text is drawn at: fontSize, or the best fit when that is on.
  int fittedFontSize();

  void PopulateMesh(UiMesh& mesh) override;
  Texture* mainTexture() override;

 private:
  TextSettings Settings(bool wrap, int size) const;
  void Refresh();

  // What the fitted size was found for; a search runs only when one of these changes.
  struct FitKey {
    int fontSize = 0, minSize = 0;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 0;
    WrapMode overflow = WrapMode::Wrap;
    glm::vec2 box{0.0f};
    bool operator==(const FitKey&) const = default;
  };
  std::string fitText_;
  FitKey fitKey_;
  int fitSize_ = 0;
  bool fitted_ = false;

  std::string renderedText_;
  TextSettings renderedSettings_;
  std::shared_ptr<Texture> texture_;
  bool rendered_ = false;
};

// Where a block of `size` sits in `r` for an anchor (shared by UI and 3D text).
glm::vec2 AlignBlock(const Rect& r, glm::vec2 size, TextAnchor anchor);
int HorizontalAlign(TextAnchor anchor);

}  // namespace engine
