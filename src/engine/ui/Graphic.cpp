/*
 * Builds the geometry of UI images and text in local space. An Image takes its rectangle, may
 * narrow it to the sprite's proportions, and adds one quad, a three by three grid or a partial
 * fill. A Text has Fonts render its string to a texture and draws that as one quad. Text remembers
 * its fitted size and its texture with the inputs that gave them, so mainTexture and PopulateMesh
 * may run in either order and the second call reuses the first one's work.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/resources/Texture.h"

namespace engine {

void UiMesh::Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& uv, const Color& c) {
  // Indices count from the vertices already in the mesh, so quads can share one: a second quad
  // starts at 4 and adds 4, 5, 6 and 4, 6, 7.
  int base = static_cast<int>(vertices.size());
  // Here y grows upwards and v downwards, so the bottom vertices take v1 (uv.w) and the top ones
  // v0 (uv.y).
  vertices.push_back({{min.x, min.y}, {uv.x, uv.w}, c});
  vertices.push_back({{min.x, max.y}, {uv.x, uv.y}, c});
  vertices.push_back({{max.x, max.y}, {uv.z, uv.y}, c});
  vertices.push_back({{max.x, min.y}, {uv.z, uv.w}, c});
  Triangle(base, base + 1, base + 2);
  Triangle(base, base + 2, base + 3);
}

Rect Graphic::LocalRect() const {
  if (const RectTransform* rt = rectTransform()) return rt->rect();
  return Rect{-50, -50, 100, 100};
}

// ---- Image ----

void Image::SetNativeSize() {
  if (!sprite) return;
  if (RectTransform* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite.nativeSize().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite.nativeSize().y);
  }
}

void Image::PopulateMesh(UiMesh& mesh) {
  Rect r = LocalRect();
  Color c = drawColor();
  if (preserveAspect && sprite && sprite.size().x > 0 && sprite.size().y > 0 && type != ImageType::Sliced) {
    float aspect = sprite.size().x / sprite.size().y;
    // The rectangle is too wide for the sprite, so the width shrinks around the centre: a square
    // sprite in 200 × 100 gives w = 100 and moves x by 50. The other branch does the same for the
    // height.
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  switch (type) {
    case ImageType::Simple: mesh.Quad(r.min(), r.max(), sprite.uv(), c); break;
    case ImageType::Sliced: Sliced(mesh, r, c); break;
    case ImageType::Filled: Filled(mesh, r, c); break;
  }
}

void Image::Sliced(UiMesh& mesh, const Rect& r, const Color& c) {
  glm::vec4 b = sprite.border();  // left, bottom, right, top in pixels
  if (!sprite || b == glm::vec4(0.0f)) {
    mesh.Quad(r.min(), r.max(), sprite.uv(), c);
    return;
  }
  glm::vec4 uv = sprite.uv();
  glm::vec2 px = sprite.size();
  glm::vec4 pt = b / sprite.pixelDensity();  // the borders in UI points
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = std::min(1.0f, r.width / std::max(pt.x + pt.z, 1e-6f));
  float sy = std::min(1.0f, r.height / std::max(pt.y + pt.w, 1e-6f));
  // Grid lines from left to right. With borders of 30 points each in a width of 40, sx is 40 / 60,
  // both borders shrink to 20 and the middle column has no width.
  std::array<float, 4> xs{r.x, r.x + pt.x * sx, r.x + r.width - pt.z * sx, r.x + r.width};
  std::array<float, 4> ys{r.y, r.y + pt.y * sy, r.y + r.height - pt.w * sy, r.y + r.height};
  float du = uv.z - uv.x, dv = uv.w - uv.y;
  // Texture cuts use the unshrunk pixel borders, so a shrunk corner still shows its whole image: a
  // 16 pixel border on a 64 pixel sprite cuts at a quarter of the u span.
  std::array<float, 4> us{uv.x, uv.x + du * b.x / px.x, uv.z - du * b.z / px.x, uv.z};
  // v grows downwards in the texture; y grows upwards.
  std::array<float, 4> vs{uv.w, uv.w - dv * b.y / px.y, uv.y + dv * b.w / px.y, uv.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Cells without area come from a zero border or a collapsed middle.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
    }
  }
}

void Image::Filled(UiMesh& mesh, const Rect& r, const Color& c) {
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  glm::vec4 uv = sprite.uv();
  if (fillMethod == FillMethod::Horizontal) {
    // The texture span is cut by the same fraction as the width, so the sprite is cropped rather
    // than squeezed: 200 wide at 0.25 draws 50 points with a quarter of the u span.
    float w = r.width * f, du = (uv.z - uv.x) * f;
    if (fillOrigin == 1) {
      mesh.Quad({r.x + r.width - w, r.y}, r.max(), {uv.z - du, uv.y, uv.z, uv.w}, c);
    } else {
      mesh.Quad(r.min(), {r.x + w, r.y + r.height}, {uv.x, uv.y, uv.x + du, uv.w}, c);
    }
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f, dv = (uv.w - uv.y) * f;
    // Filling from the top keeps v0 and cuts v1; filling from the bottom does the reverse, since v
    // runs downwards.
    if (fillOrigin == 1) {
      mesh.Quad({r.x, r.y + r.height - h}, r.max(), {uv.x, uv.y, uv.z, uv.y + dv}, c);
    } else {
      mesh.Quad(r.min(), {r.x + r.width, r.y + h}, {uv.x, uv.w - dv, uv.z, uv.w}, c);
    }
    return;
  }
  // Radial: a fan from the centre, swept from the origin's side, through the corners it passes.
  const float pi = 3.14159265f;
  glm::vec2 ctr = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  // Start angles for bottom, right, top and left; the clamp keeps the origin a valid index.
  float start = std::array<float, 4>{-pi / 2, 0.0f, pi / 2, pi}[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
  // With y upwards, a falling angle turns clockwise.
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = f * 2 * pi;
  auto at = [&](float a) {
    float cs = std::cos(a), sn = std::sin(a);
    // Distance from the centre to the outline along the angle: the nearer of the side and the top
    // or bottom. With hw = 50 and hh = 20, 45 degrees meets the top at (20, 20) from the centre.
    // The 1e9 drops an edge the ray runs parallel to.
    float t = std::min(std::abs(cs) > 1e-6f ? hw / std::abs(cs) : 1e9f, std::abs(sn) > 1e-6f ? hh / std::abs(sn) : 1e9f);
    return ctr + glm::vec2(cs, sn) * t;
  };
  auto uvAt = [&](glm::vec2 p) {
    float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
    return glm::vec2(uv.x + (uv.z - uv.x) * u, uv.w - (uv.w - uv.y) * v);
  };
  // The sweep breaks at every rectangle corner it passes, in order of angle.
  std::array<float, 4> corners{std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  // Turns corner angles into distances swept from the start, in 0 to 2 pi; adding 4 pi keeps
  // fmod's input positive. In a square filled clockwise from the bottom, the bottom-left corner
  // comes at pi / 4 and the bottom-right at 7 pi / 4.
  for (float& corner : corners) corner = std::fmod((corner - start) * dir + 4 * pi, 2 * pi);
  std::sort(corners.begin(), corners.end());
  std::array<float, 6> steps{};
  size_t n = 0;
  steps[n++] = 0.0f;
  for (float d : corners) {
    // Corners at the very start or end would add empty triangles. Half a square passes two
    // corners, giving four steps and three triangles.
    if (d > 0.0f && d < sweep) steps[n++] = d;
  }
  steps[n++] = sweep;
  int centre = mesh.Vertex(ctr, uvAt(ctr), c);
  glm::vec2 prev = at(start);
  int prevIndex = mesh.Vertex(prev, uvAt(prev), c);
  for (size_t i = 1; i < n; ++i) {
    glm::vec2 p = at(start + dir * steps[i]);
    int idx = mesh.Vertex(p, uvAt(p), c);
    mesh.Triangle(centre, prevIndex, idx);
    prevIndex = idx;
  }
}

// ---- Text ----

int HorizontalAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 1;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 2;
    default: return 0;
  }
}

glm::vec2 AlignBlock(const Rect& r, glm::vec2 size, TextAnchor a) {
  int h = HorizontalAlign(a);
  // Relies on TextAnchor listing three anchors per row, upper row first: MiddleRight is 5, and 5 /
  // 3 is 1.
  int v = static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
  float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - size.x) * 0.5f : r.x + r.width - size.x;
  float y = v == 0 ? r.y + r.height - size.y : v == 1 ? r.y + (r.height - size.y) * 0.5f : r.y;
  return {x, y};
}

TextSettings Text::Settings(bool wrap, int size) const {
  TextSettings s;
  s.fontSize = size;
  s.style = fontStyle;
  s.lineSpacing = lineSpacing;
  s.hAlign = HorizontalAlign(alignment);
  // Rounding down keeps the wrap limit within the rectangle: 99.7 wraps at 99.
  if (wrap && horizontalOverflow == WrapMode::Wrap) s.wrapWidth = std::max(0, static_cast<int>(std::floor(LocalRect().width)));
  return s;
}

float Text::preferredWidth() { return static_cast<float>(Fonts::Measure(text, Settings(false, fontSize)).x); }
float Text::preferredHeight() { return static_cast<float>(Fonts::Measure(text, Settings(true, fontSize)).y); }

int Text::fittedFontSize() {
  if (!resizeTextForBestFit) return fontSize;
  const Rect r = LocalRect();
  // Holds the settings the search depends on; a new setting that affects measuring must join it,
  // or a stale size is returned.
  FitKey key{fontSize, resizeTextMinSize, fontStyle, lineSpacing, horizontalOverflow, r.size()};
  if (fitted_ && key == fitKey_ && fitText_ == text) return fitSize_;
  fitted_ = true;
  fitKey_ = key;
  fitText_ = text;
  // A minimum above the size itself, or below one pixel, means no room to shrink.
  const int top = fontSize;
  const int bottom = std::clamp(resizeTextMinSize, 1, std::max(top, 1));
  auto fits = [&](int size) {
    glm::ivec2 m = Fonts::Measure(text, Settings(true, size));
    return static_cast<float>(m.x) <= r.width && static_cast<float>(m.y) <= r.height;
  };
  // Blocks grow with the size, so the largest fitting size is found by halving the range.
  int lo = bottom, hi = top;
  if (text.empty() || fits(hi)) {
    lo = hi;
  } else {
    // Here hi is known not to fit, while lo either fits or is the untested minimum, which is
    // returned when nothing fits. From 10 to 24 with 17 the largest fit, it tries 17, 20 and 18,
    // then stops at 17.
    while (lo < hi - 1) {
      int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  fitSize_ = lo;
  return fitSize_;
}

void Text::Refresh() {
  TextSettings s = Settings(true, fittedFontSize());
  // The rendered_ flag forces the first render even when the text and settings equal their
  // defaults.
  if (rendered_ && renderedText_ == text && renderedSettings_ == s) return;
  rendered_ = true;
  renderedText_ = text;
  renderedSettings_ = s;
  texture_ = Fonts::Render(text, s);
}

Texture* Text::mainTexture() {
  Refresh();
  return texture_.get();
}

void Text::PopulateMesh(UiMesh& mesh) {
  Refresh();
  if (!texture_) return;
  glm::vec2 size(texture_->width(), texture_->height());
  glm::vec2 at = glm::round(AlignBlock(LocalRect(), size, alignment));  // whole pixels keep glyphs sharp
  mesh.Quad(at, at + size, {0, 0, 1, 1}, drawColor());
}

}  // namespace engine
