/*
 * Turns boxes, sprites and text labels into textured quads in a shared draw list. Sprites and
 * labels take their corners from PlaneCorners or BillboardCorners, a box computes its own for each
 * face, and all of them end in FieldDrawList::Quad. An item is opened by Begin, filled by Vertex
 * and Triangle and closed by End, in that order, because Vertex and End work on the last item.
 * Renderers join the RenderSystem when enabled and leave it when disabled.
 */
#include "engine/render/Renderers.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Texture.h"

namespace engine {

// ---- draw list ----

void FieldDrawList::Clear() {
  vertices.clear();
  indices.clear();
  items.clear();
}

void FieldDrawList::Begin(Texture* texture, int sortingOrder) {
  // The current array sizes mark where this item's data starts; the counts stay 0 until End fills
  // them in.
  items.push_back(Item{texture, sortingOrder, static_cast<uint32_t>(vertices.size()), 0,
                       static_cast<uint32_t>(indices.size()), 0, 0.0f, true});
}

int FieldDrawList::Vertex(const glm::vec3& p, const glm::vec2& uv, SDL_Color c) {
  vertices.push_back({p, uv, c});
  // Counted from the item's own first vertex: with 4 vertices stored by earlier items, the next
  // push makes 5 and this returns 5 - 4 - 1 = 0.
  return static_cast<int>(vertices.size() - items.back().firstVertex) - 1;
}

void FieldDrawList::Triangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void FieldDrawList::End() {
  Item& it = items.back();
  it.vertexCount = static_cast<uint32_t>(vertices.size()) - it.firstVertex;
  it.indexCount = static_cast<uint32_t>(indices.size()) - it.firstIndex;
  // An item without triangles is dropped. Its vertices stay in the array, but the next Begin
  // starts past them.
  if (it.indexCount == 0) items.pop_back();
}

void FieldDrawList::Quad(Texture* texture, int sortingOrder, const glm::vec3 (&c)[4], const glm::vec4& uv, SDL_Color color) {
  Begin(texture, sortingOrder);
  // v grows downwards in the texture, so the bottom corners take uv.w (v1) and the top ones uv.y
  // (v0).
  Vertex(c[0], {uv.x, uv.w}, color);
  Vertex(c[1], {uv.x, uv.y}, color);
  Vertex(c[2], {uv.z, uv.y}, color);
  Vertex(c[3], {uv.z, uv.w}, color);
  Triangle(0, 1, 2);
  Triangle(0, 2, 3);
  End();
}

// ---- Renderer ----

void Renderer::OnEnable() { gameObject().world().GetOrAddSystem<RenderSystem>().AddRenderer(*this); }
void Renderer::OnDisable() {
  // Looks the system up without creating it, so disabling does nothing when the world has none.
  if (auto* rs = gameObject().world().GetSystem<RenderSystem>()) rs->RemoveRenderer(*this);
}

void PlaneCorners(const glm::mat4& m, const glm::vec2& mn, const glm::vec2& mx, glm::vec3 (&out)[4]) {
  out[0] = glm::vec3(m * glm::vec4(mn.x, mn.y, 0, 1));
  out[1] = glm::vec3(m * glm::vec4(mn.x, mx.y, 0, 1));
  out[2] = glm::vec3(m * glm::vec4(mx.x, mx.y, 0, 1));
  out[3] = glm::vec3(m * glm::vec4(mx.x, mn.y, 0, 1));
}

void BillboardCorners(const glm::vec3& c, const glm::vec2& s, const ViewInfo& v, const glm::vec2& mn, const glm::vec2& mx,
                      glm::vec3 (&out)[4]) {
  // Only the centre, the scale and the camera's axes count here; the object's own rotation has no
  // effect on a billboard.
  glm::vec3 r = v.right * s.x, u = v.up * s.y;
  out[0] = c + r * mn.x + u * mn.y;
  out[1] = c + r * mn.x + u * mx.y;
  out[2] = c + r * mx.x + u * mx.y;
  out[3] = c + r * mx.x + u * mn.y;
}

// ---- BoxRenderer ----

void BoxRenderer::Build(FieldDrawList& list, const ViewInfo& view) {
  const glm::mat4& m = transform().localToWorldMatrix();
  glm::vec3 h = size * 0.5f;
  // Each face: outward normal axis and sign, and the two axes spanning it (right, up as seen from outside).
  struct Face {
    glm::vec3 n, r, u;
  };
  static const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.45f));  // towards the light
  glm::vec4 uv = sprite ? sprite.uv() : glm::vec4(0, 0, 1, 1);
  Texture* tex = sprite.texture();
  for (const Face& f : faces) {
    glm::vec3 centerLocal = f.n * h;
    glm::vec3 center = glm::vec3(m * glm::vec4(centerLocal, 1));
    // A w of 0 keeps the object's translation out of the direction.
    glm::vec3 normal = glm::normalize(glm::vec3(m * glm::vec4(f.n, 0)));
    if (glm::dot(normal, center - view.position) >= 0.0f) continue;  // faces away from the camera
    glm::vec3 r = f.r * h, u = f.u * h;
    glm::vec3 c[4] = {glm::vec3(m * glm::vec4(centerLocal - r - u, 1)), glm::vec3(m * glm::vec4(centerLocal - r + u, 1)),
                      glm::vec3(m * glm::vec4(centerLocal + r + u, 1)), glm::vec3(m * glm::vec4(centerLocal + r - u, 1))};
    // An unrotated box gets about 0.55 + 0.45 * 0.83 = 0.92 on its top face, while its +x face,
    // turned from the light, stays at the 0.55 floor.
    float shade = shaded ? 0.55f + 0.45f * std::max(0.0f, glm::dot(normal, light)) : 1.0f;
    Color lit(color.r * shade, color.g * shade, color.b * shade, color.a);
    list.Quad(tex, sortingOrder, c, uv, lit.ToSDL());
  }
}

// ---- SpriteRenderer ----

void SpriteRenderer::Build(FieldDrawList& list, const ViewInfo& view) {
  if (!sprite) return;
  glm::vec2 units = sprite.size() / sprite.pixelsPerUnit();
  // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot span
  // (-1, -0.5) to (1, 0.5).
  glm::vec2 mn = -sprite.pivot() * units, mx = mn + units;
  glm::vec4 uv = sprite.uv();
  // Flipping swaps texture coordinates, not corners, so the quad stays in place even with an
  // off-centre pivot.
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);
  glm::vec3 c[4];
  if (billboard) {
    BillboardCorners(transform().position(), glm::vec2(transform().lossyScale()), view, mn, mx, c);
  } else {
    PlaneCorners(transform().localToWorldMatrix(), mn, mx, c);
  }
  list.Quad(sprite.texture(), sortingOrder, c, uv, color.ToSDL());
}

// ---- TextMesh ----

void TextMesh::Refresh() {
  TextSettings s;
  s.fontSize = fontSize;
  s.style = fontStyle;
  s.hAlign = HorizontalAlign(anchor);
  // Renders again only when the text or these settings change. The flag also keeps an empty result
  // from being retried. Colour and characterSize are applied in Build, so changing them needs no
  // new texture.
  if (rendered_ && renderedText_ == text && renderedSettings_ == s) return;
  rendered_ = true;
  renderedText_ = text;
  renderedSettings_ = s;
  texture_ = Fonts::Render(text, s);
}

glm::vec2 TextMesh::size() {
  // Brings the texture up to date first, so the size is right even before the label is drawn.
  Refresh();
  if (!texture_) return glm::vec2(0.0f);
  return glm::vec2(texture_->width(), texture_->height()) * (characterSize * 0.01f);
}

void TextMesh::Build(FieldDrawList& list, const ViewInfo& view) {
  Refresh();
  if (!texture_) return;
  glm::vec2 sz = glm::vec2(texture_->width(), texture_->height()) * (characterSize * 0.01f);
  // The anchor names the point of the block that sits at the object's origin.
  glm::vec2 mn = AlignBlock(Rect{0, 0, 0, 0}, sz, anchor);
  glm::vec2 mx = mn + sz;
  glm::vec3 c[4];
  if (billboard) {
    BillboardCorners(transform().position(), glm::vec2(transform().lossyScale()), view, mn, mx, c);
  } else {
    PlaneCorners(transform().localToWorldMatrix(), mn, mx, c);
  }
  list.Quad(texture_.get(), sortingOrder, c, {0, 0, 1, 1}, color.ToSDL());
}

}  // namespace engine
