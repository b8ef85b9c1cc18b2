/*
 * Draws a frame through an SDL renderer: background, then the field projected on the CPU, then the
 * UI, then the screen layers. OnRender advances the registered renderers and hands over to Draw.
 * Field and UI geometry either goes straight to SDL as upright quads or gathers in one batch that
 * holds a single texture, and Flush sends that batch out. Whatever changes the texture or clip, or
 * draws directly, has to flush first, or the picture is layered wrongly. Renderers, cameras,
 * canvases and layers are held as plain pointers, so they must be removed before they die.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareFill.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Opaque colour needs no blending: while this lives (and `opaque` holds) the renderer draws without
// it, the same pixels without the software renderer's per-pixel blend.
class UnblendedIf {
 public:
  // A null renderer_ marks the case where nothing was changed, so the destructor has nothing to
  // restore. This mode governs fills and untextured geometry; a texture carries its own blend
  // mode, which Tint sets.
  UnblendedIf(SDL_Renderer* renderer, bool opaque) : renderer_(opaque ? renderer : nullptr) {
    if (!renderer_) return;
    SDL_GetRenderDrawBlendMode(renderer_, &before_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  ~UnblendedIf() {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, before_);
  }
  // A copy would restore the mode a second time, possibly after someone else had changed it.
  UnblendedIf(const UnblendedIf&) = delete;
  UnblendedIf& operator=(const UnblendedIf&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_BlendMode before_ = SDL_BLENDMODE_BLEND;
};

// Drawing coordinates start at the viewport's corner, so the test is against 0 and its size, not
// its x and y. In a viewport 720 wide, x = -1 with w = 722 covers the width, while x = 0.5 leaves
// a strip open.
bool CoversViewport(SDL_Renderer* renderer, const SDL_FRect& r) {
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer, &vp);
  return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= static_cast<float>(vp.w) && r.y + r.h >= static_cast<float>(vp.h);
}
}  // namespace

RenderSystem::RenderSystem() {
  // Starting capacity, not limits: the vectors still grow past these sizes.
  renderers_.reserve(512);
  batchVertices_.reserve(4096);
  batchIndices_.reserve(8192);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddRenderer(Renderer& r) {
  // slot_ is the renderer's index in renderers_, or negative while it is not registered, which
  // makes a second add harmless without a search.
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
}

void RenderSystem::RemoveRenderer(Renderer& r) {
  if (r.slot_ < 0) return;
  size_t i = static_cast<size_t>(r.slot_);
  // The last entry fills the gap, so removal takes constant time but changes the order: removing B
  // from A, B, C, D leaves A, D, C, with D's slot now 1. When r is itself the last entry, the line
  // below writes its slot again, so the reset to -1 has to come at the end.
  renderers_[i] = renderers_.back();
  renderers_[i]->slot_ = static_cast<int>(i);
  renderers_.pop_back();
  r.slot_ = -1;
}

void RenderSystem::AddCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::RemoveCamera(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void RenderSystem::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }

// The first camera tagged MainCamera wins, else the one registered longest. The result is null
// without cameras; Draw then uses a fixed background and leaves the field out.
Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

// Canvases with equal sortingOrder keep the order they were added in, thanks to the stable sort.
// The result refers to a member that the next call rebuilds, so it should not be held.
const std::vector<Canvas*>& RenderSystem::SortedCanvases() {
  sorted_.clear();
  for (Canvas* c : canvases_) {
    if (c->isRootCanvas()) sorted_.push_back(c);
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return sorted_;
}

void RenderSystem::CollectGraphics(std::vector<GraphicVisit>& out) {
  // The engine:: prefix is needed because the member of the same name hides the free function.
  // Graphics are appended in drawing order, and `out` is not cleared here.
  for (Canvas* c : SortedCanvases()) engine::CollectGraphics(*c, out);
}

void RenderSystem::OnRender() {
  World* w = &world();
  const float dt = w->time().deltaTime, udt = w->time().unscaledDeltaTime;
  // Runs even when the frame is not drawn, so trails and particles keep up with time on skipped
  // frames. Looping by index stays valid if an Advance adds a renderer and the vector reallocates.
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->Advance(dt, udt);
  Display* display = w->GetSystem<Display>();
  if (display && display->renderer() && display->drawThisFrame()) Draw(display->renderer());
}

void RenderSystem::Draw(SDL_Renderer* renderer) {
  stats_ = {};
  Camera* camera = mainCamera();
  SDL_Color bg = (camera ? camera->backgroundColor : Color::FromBytes(24, 28, 40)).ToSDL();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  if (ScreenFit::Of(ow, oh).letterboxed) {
    // A window of another shape (fullscreen, resized): black bars beside the frame, as a phone
    // letterboxes a portrait app.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // SDL_RenderClear ignores the viewport and paints the whole output, bars included. The frame
    // itself therefore needs its own fill in the background colour.
    SDL_RenderClear(renderer);
    const SDL_Rect frame{0, 0, Screen::width, Screen::height};
    const UnblendedIf unblended(renderer, true);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer, &frame);
  } else {
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
  }
  graphics_.clear();
  CollectGraphics(graphics_);
  // Under an opaque full-screen graphic (a panel's backdrop) nothing drawn before it shows: the field
  // and the graphics beneath it are left out.
  size_t first = 0;
  // Searching from the top finds the last cover, which hides the most. With covers at 1 and 3 of
  // five graphics, first becomes 3 and graphics 3 and 4 are drawn. Testing before the decrement
  // lets the unsigned index end after 0 and skips an empty list.
  for (size_t i = graphics_.size(); i-- > 0;) {
    if (CoversScreen(graphics_[i])) {
      first = i;
      stats_.fieldCovered = true;
      break;
    }
  }
  if (camera && !stats_.fieldCovered) DrawField(renderer, *camera);
  DrawUi(renderer, first);
  // The last batch has no texture change after it to push it out, and it must be on screen before
  // the layers paint over it.
  Flush(renderer);
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->Paint(renderer);
  stretched_.EndFrame();
}

void RenderSystem::AddScreenLayer(ScreenLayer& layer) {
  if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void RenderSystem::RemoveScreenLayer(ScreenLayer& layer) { std::erase(layers_, &layer); }

// Sends the gathered triangles as one draw call and empties the batch. batchTexture_ stays as it
// is, so callers may go on adding triangles of the same texture.
void RenderSystem::Flush(SDL_Renderer* renderer) {
  if (!batchIndices_.empty()) {
    SDL_Texture* t = batchTexture_ ? batchTexture_->Upload(renderer) : nullptr;
    // A null t has two meanings. With no batchTexture_ the triangles are plain colour and are
    // drawn; with one, the upload gave nothing and they are dropped, not drawn as untextured
    // shapes.
    if (!batchTexture_ || t) {
      // Opaque colour needs no blending, and the software renderer blends a triangle by drawing it
      // into a surface of its own first: solid faces go straight to the frame, the same pixels.
      const bool solid = !t && std::all_of(batchVertices_.begin(), batchVertices_.end(),
                                           [](const SDL_Vertex& v) { return v.color.a == 255; });
      const UnblendedIf unblended(renderer, solid);
      SDL_RenderGeometry(renderer, t, batchVertices_.data(), static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                         static_cast<int>(batchIndices_.size()));
      stats_.drawCalls++;
      stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    }
  }
  batchVertices_.clear();
  batchIndices_.clear();
}

void RenderSystem::PushTriangles(SDL_Renderer* renderer, Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (texture != batchTexture_) {
    // The order matters: Flush draws with batchTexture_, so the old triangles must go out before
    // it is replaced.
    Flush(renderer);
    batchTexture_ = texture;
  }
  int base = static_cast<int>(batchVertices_.size());
  batchVertices_.insert(batchVertices_.end(), v, v + nv);
  // Indices arrive counted from the caller's first vertex and are shifted to the batch: with 10
  // vertices already held, index 2 becomes 12.
  for (int i = 0; i < ni; ++i) batchIndices_.push_back(base + idx[i]);
}

// Takes corners in order around the quad, with 0-1 and 2-3 as its vertical sides. An upright quad
// of one colour becomes a plain fill or copy; a rotated, skewed or graded one falls back to two
// triangles in the batch.
void RenderSystem::PushQuad(SDL_Renderer* renderer, Texture* texture, const SDL_Vertex (&v)[4]) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Tolerance for coordinates that a transform has rounded slightly off a straight edge.
  const float e = 0.02f;
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  bool upright = std::abs(v[0].position.x - v[1].position.x) < e && std::abs(v[2].position.x - v[3].position.x) < e &&
                 std::abs(v[0].position.y - v[3].position.y) < e && std::abs(v[1].position.y - v[2].position.y) < e;
  if (!upright || !same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color)) {
    PushTriangles(renderer, texture, v, 4, kQuad, 6);
    return;
  }
  const SDL_Color c = v[0].color;
  if (c.a == 0) return;
  // The rectangle is drawn at once, so triangles still waiting in the batch would otherwise land
  // on top of it.
  Flush(renderer);
  bool leftFirst = v[0].position.x <= v[2].position.x, topIsV1 = v[1].position.y <= v[0].position.y;
  SDL_FRect dst{std::min(v[0].position.x, v[2].position.x), std::min(v[0].position.y, v[1].position.y),
                std::abs(v[2].position.x - v[0].position.x), std::abs(v[1].position.y - v[0].position.y)};
  if (dst.w <= 0.0f || dst.h <= 0.0f) return;
  stats_.drawCalls++;
  if (!texture) {
    // A translucent fill over the whole viewport is first offered to BlendFillOutput; if that
    // returns false, the ordinary fill below does the work.
    if (c.a < 255 && CoversViewport(renderer, dst) && BlendFillOutput(renderer, c)) return;
    const UnblendedIf unblended(renderer, c.a == 255);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    return;
  }
  SDL_Texture* t = texture->Upload(renderer);
  if (!t) return;
  // Texture coordinates are taken by where the corners ended up on screen. If v[0] is at x = 90
  // with u = 0 and v[2] at x = 10 with u = 1, then uL is 1 and uR is 0, which calls for a
  // horizontal flip.
  float uL = leftFirst ? v[0].tex_coord.x : v[2].tex_coord.x, uR = leftFirst ? v[2].tex_coord.x : v[0].tex_coord.x;
  float vT = topIsV1 ? v[1].tex_coord.y : v[0].tex_coord.y, vB = topIsV1 ? v[0].tex_coord.y : v[1].tex_coord.y;
  int flip = (uL > uR ? SDL_FLIP_HORIZONTAL : 0) | (vT > vB ? SDL_FLIP_VERTICAL : 0);
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // From fractions to whole texels: u from 0.25 to 0.75 on a texture 64 wide gives x = 16 and w =
  // 32. A part narrower than half a texel rounds to 0 and is not drawn.
  SDL_Rect src{static_cast<int>(std::lround(std::min(uL, uR) * tw)), static_cast<int>(std::lround(std::min(vT, vB) * th)),
               static_cast<int>(std::lround(std::abs(uR - uL) * tw)), static_cast<int>(std::lround(std::abs(vB - vT) * th))};
  if (src.w <= 0 || src.h <= 0) return;
  if (flip != 0) {
    Tint(t, *texture, c);
    SDL_RenderCopyExF(renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Placed by its rounded edges in the output's pixels: quads that share an edge (a nine-slice's
  // pieces) meet on one pixel line at any scale, with no gap or overlap between them.
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  auto pixel = [](float v, float scale) { return static_cast<int>(std::lround(v * scale)); };
  // At scale 1.5, pieces spanning 0 to 11 and 11 to 20 share the edge 16.5, which rounds to 17 for
  // both; their widths are 17 and 13, together 30. Rounding widths instead of edges would lose
  // this.
  const int x0 = pixel(dst.x, sx), x1 = pixel(std::max(v[0].position.x, v[2].position.x), sx);
  const int y0 = pixel(dst.y, sy), y1 = pixel(std::max(v[0].position.y, v[1].position.y), sy);
  const SDL_Rect px{x0, y0, x1 - x0, y1 - y0};
  if (px.w <= 0 || px.h <= 0) return;
  SDL_Texture* kept = Stretched(renderer, t, src, px);
  SDL_Texture* drawn = kept ? kept : t;
  Tint(drawn, *texture, c);
  // px is already in output pixels, so the scale is set to 1 for the copy and then put back for
  // later drawing. A kept texture already has the target size and is copied whole, hence the null
  // source.
  SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  SDL_RenderCopy(renderer, drawn, kept ? nullptr : &src, &px);
  SDL_RenderSetScale(renderer, sx, sy);
  if (kept) stats_.keptStretches++;
}

void RenderSystem::Tint(SDL_Texture* drawn, const Texture& texture, SDL_Color c) {
  // These settings stay on the SDL texture between draws, so they are set before each copy, even
  // for plain white.
  SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(drawn, c.a);
  // An opaque picture at full alpha covers what is under it: a copy, not a blend, the same pixels.
  SDL_SetTextureBlendMode(drawn, texture.opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Returns null when the caller should copy from the source texture itself: no change of size, a
// copy that is partly cut off, or nothing from the cache.
SDL_Texture* RenderSystem::Stretched(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& px) {
  if (px.w == src.w && px.h == src.h) return nullptr;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  // A copy cut by the screen's edge or a mask is stretched from the part that shows, a different
  // sampling: it keeps the renderer's own path.
  SDL_Rect bounds{0, 0, static_cast<int>(Screen::width * sx), static_cast<int>(Screen::height * sy)};
  if (clipOn_) {
    // clipRect_ is in unscaled units and px in output pixels, so the two compare only at scale 1.
    if (sx != 1.0f || sy != 1.0f) return nullptr;
    bounds = clipRect_;
  }
  SDL_Rect cut;
  // The intersection equals px just when px lies wholly inside: 100 pixels wide against bounds of
  // 80 leaves 80, and the cache is not used.
  if (!SDL_IntersectRect(&px, &bounds, &cut) || !SDL_RectEquals(&cut, &px)) return nullptr;
  return stretched_.Find(renderer, t, src, px.w, px.h);
}

void RenderSystem::DrawField(SDL_Renderer* renderer, const Camera& camera) {
  list_.Clear();
  ViewInfo view;
  view.camera = &camera;
  const Transform& ct = camera.transform();
  view.position = ct.position();
  view.right = ct.right();
  view.up = ct.up();
  view.forward = ct.forward();
  for (Renderer* r : renderers_) r->Build(list_, view);

  const glm::mat4 toView = camera.worldToCameraMatrix();
  const float f = camera.focalPixels(), cx = Screen::width * 0.5f, cy = Screen::height * 0.5f;
  projected_.resize(list_.vertices.size());
  for (size_t i = 0; i < list_.vertices.size(); ++i) {
    glm::vec4 v = toView * glm::vec4(list_.vertices[i].position, 1.0f);
    // The divisor is kept above zero for points at or behind the camera, while the true z is
    // stored for the near test below. With f = 1000 on a screen 720 wide, x = 1 at z = 10 lands at
    // 360 + 100 = 460. Screen y grows downwards, hence the minus.
    float z = std::max(v.z, 1e-4f);
    projected_[i] = {cx + f * v.x / z, cy - f * v.y / z, v.z};
  }
  order_.clear();
  for (uint32_t k = 0; k < list_.items.size(); ++k) {
    auto& it = list_.items[k];
    float sum = 0.0f;
    bool inFront = true, nearEnough = false;
    for (uint32_t i = 0; i < it.vertexCount; ++i) {
      float z = projected_[it.firstVertex + i].z;
      sum += z;
      inFront = inFront && z >= camera.nearClipPlane;
      nearEnough = nearEnough || z <= camera.farClipPlane;
    }
    // Geometry crossing the near plane is dropped whole: the field never reaches the camera.
    it.visible = inFront && nearEnough;
    it.depth = it.vertexCount ? sum / static_cast<float>(it.vertexCount) : 0.0f;
    if (it.visible) order_.push_back(k);
  }
  // There is no depth buffer, so items are painted over one another: by order first, then by mean
  // depth. A quad with z of 4, 4, 6, 6 counts as 5. Ties keep the order in which they were built.
  std::stable_sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    const auto& x = list_.items[a];
    const auto& y = list_.items[b];
    if (x.order != y.order) return x.order < y.order;
    return x.depth > y.depth;  // far first
  });
  for (uint32_t k : order_) {
    const auto& it = list_.items[k];
    auto vertex = [&](uint32_t i) {
      const FieldVertex& fv = list_.vertices[it.firstVertex + i];
      const glm::vec3& p = projected_[it.firstVertex + i];
      return SDL_Vertex{{p.x, p.y}, fv.color, {fv.uv.x, fv.uv.y}};
    };
    // An item of this size is taken for a quad with corners in order around it; its own indices
    // are not read, as PushQuad uses 0-1-2 and 0-2-3.
    if (it.vertexCount == 4 && it.indexCount == 6) {
      SDL_Vertex q[4] = {vertex(0), vertex(1), vertex(2), vertex(3)};
      PushQuad(renderer, it.texture, q);
      continue;
    }
    if (it.texture != batchTexture_) {
      Flush(renderer);
      batchTexture_ = it.texture;
    }
    int base = static_cast<int>(batchVertices_.size());
    for (uint32_t i = 0; i < it.vertexCount; ++i) batchVertices_.push_back(vertex(i));
    for (uint32_t i = 0; i < it.indexCount; ++i) batchIndices_.push_back(base + list_.indices[it.firstIndex + i]);
  }
  stats_.fieldItems = static_cast<int>(order_.size());
}

void RenderSystem::DrawUi(SDL_Renderer* renderer, size_t first) {
  const float h = static_cast<float>(Screen::height);
  for (size_t i = first; i < graphics_.size(); ++i) {
    const GraphicVisit& v = graphics_[i];
    if (v.alpha <= 0.0f) continue;
    SetClip(renderer, v);
    uiMesh_.Clear();
    v.graphic->PopulateMesh(uiMesh_);
    if (uiMesh_.indices.empty()) continue;
    Texture* tex = v.graphic->mainTexture();
    // UI positions count y upwards from the bottom, so the vertex lambda subtracts y from the
    // height. The alpha of the visit multiplies the vertex's own: 0.5 on 0.8 gives 0.4.
    const glm::mat4& m = v.graphic->transform().localToWorldMatrix();
    auto vertex = [&](const UiVertex& uv) {
      glm::vec4 p = m * glm::vec4(uv.position, 0.0f, 1.0f);
      Color c = uv.color;
      c.a *= v.alpha;
      return SDL_Vertex{{p.x, h - p.y}, c.ToSDL(), {uv.uv.x, uv.uv.y}};
    };
    // Meshes made of quads (simple, sliced and bar images, texts) go quad by quad.
    const auto& vs = uiMesh_.vertices;
    const auto& is = uiMesh_.indices;
    // Eight vertices need twelve indices, and the second quad must read 4, 5, 6, 4, 6, 7. The
    // first mismatch ends the loop and sends the mesh down the triangle path, where its own
    // indices are used.
    bool quads = vs.size() % 4 == 0 && is.size() == vs.size() / 4 * 6;
    for (size_t q = 0; quads && q < vs.size() / 4; ++q) {
      const int b = static_cast<int>(q * 4);
      const int* x = &is[q * 6];
      quads = x[0] == b && x[1] == b + 1 && x[2] == b + 2 && x[3] == b && x[4] == b + 2 && x[5] == b + 3;
    }
    if (quads) {
      for (size_t q = 0; q < vs.size(); q += 4) {
        SDL_Vertex c[4] = {vertex(vs[q]), vertex(vs[q + 1]), vertex(vs[q + 2]), vertex(vs[q + 3])};
        PushQuad(renderer, tex, c);
      }
    } else {
      if (tex != batchTexture_) {
        Flush(renderer);
        batchTexture_ = tex;
      }
      int base = static_cast<int>(batchVertices_.size());
      for (const UiVertex& uv : vs) batchVertices_.push_back(vertex(uv));
      for (int i : is) batchIndices_.push_back(base + i);
    }
    stats_.uiGraphics++;
  }
  // The clip is lifted so that the screen layers are not cut by the last mask, after the triangles
  // that belong under it have gone out.
  if (clipOn_) {
    Flush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    clipOn_ = false;
  }
}

void RenderSystem::SetClip(SDL_Renderer* renderer, const GraphicVisit& v) {
  SDL_Rect r{};
  if (v.clipped) {
    // Whole pixels that cover the clip, top-left origin as SDL counts.
    const float h = static_cast<float>(Screen::height);
    // Rounded outwards so that no partly covered pixel is lost. With a height of 1280, a clip at y
    // = 100 that is 200.5 high runs from floor(979.5) = 979 to 1180.
    const int x0 = static_cast<int>(std::floor(v.clip.x)), x1 = static_cast<int>(std::ceil(v.clip.x + v.clip.width));
    const int y0 = static_cast<int>(std::floor(h - v.clip.y - v.clip.height)), y1 = static_cast<int>(std::ceil(h - v.clip.y));
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  // Neighbours under the same clip stay in one batch. The rectangle matters only while clipping is
  // on.
  if (v.clipped == clipOn_ && (!v.clipped || SDL_RectEquals(&r, &clipRect_))) return;
  Flush(renderer);
  clipOn_ = v.clipped;
  clipRect_ = r;
  SDL_RenderSetClipRect(renderer, clipOn_ ? &clipRect_ : nullptr);
}


}  // namespace engine
