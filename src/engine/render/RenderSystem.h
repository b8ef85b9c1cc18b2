#pragma once
// Draws a frame into the display: clear with the main camera's background, the 3D field as
// projected, depth-sorted geometry (SDL_RenderGeometry), then every root canvas of the UI on top.
// It also advances time-driven effects (particles, trails) each frame, drawn or not.
#include <SDL_render.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/StretchCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Canvas;
struct GraphicVisit;

// Painted over the whole frame after the UI, above every canvas: a screen the game lies under.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void Paint(SDL_Renderer* renderer) = 0;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  void AddRenderer(Renderer& r);
  void RemoveRenderer(Renderer& r);
  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  // Layers paint in the order they were added.
  void AddScreenLayer(ScreenLayer& layer);
  void RemoveScreenLayer(ScreenLayer& layer);

  Camera* mainCamera() const;
  // Root canvases in draw order: by sorting order, then in the order they were enabled.
  const std::vector<Canvas*>& SortedCanvases();
  // Every visible graphic of every root canvas, in draw order (the last one is on top).
  void CollectGraphics(std::vector<GraphicVisit>& out);

  void OnRender() override;
  // A suspended game's frame is still drawn, as it stood.
  bool RunsWhileSuspended() const override { return true; }
  // Paints the whole frame now.
  void Draw(SDL_Renderer* renderer);

  struct Stats {
    int fieldItems = 0;
    int uiGraphics = 0;
    int triangles = 0;
    int drawCalls = 0;
    int keptStretches = 0;      // scaled copies drawn from a stretch made in an earlier frame
    bool fieldCovered = false;  // an opaque full-screen graphic hid the field, which was not drawn
  };
  const Stats& stats() const { return stats_; }

 private:
  void DrawField(SDL_Renderer* renderer, const Camera& camera);
  // The collected graphics from `first` on.
  void DrawUi(SDL_Renderer* renderer, size_t first);
  void Flush(SDL_Renderer* renderer);
  // Adds one quad (corners bottom-left, top-left, top-right, bottom-right): an upright rectangle of
  // one colour goes out as a copy or a fill, far cheaper than triangles in software; any other
  // joins the triangle batch.
  void PushQuad(SDL_Renderer* renderer, Texture* texture, const SDL_Vertex (&v)[4]);
  // The kept stretch of a scaled copy and its place in output pixels (`px`), or nullptr to copy as
  // the renderer would.
  // The kept stretch of `src` to `px` (output pixels), or nullptr where the renderer's own copy is drawn.
  SDL_Texture* Stretched(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& px);
  // A copy's colour, alpha and blending.
  static void Tint(SDL_Texture* drawn, const Texture& texture, SDL_Color c);
  void PushTriangles(SDL_Renderer* renderer, Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni);

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<ScreenLayer*> layers_;
  FieldDrawList list_;
  std::vector<uint32_t> order_;
  std::vector<glm::vec3> projected_;
  std::vector<GraphicVisit> graphics_;
  UiMesh uiMesh_;
  // The batch being gathered: consecutive geometry with one texture goes out in one call.
  Texture* batchTexture_ = nullptr;
  // The clip the batch is drawn under (a scroll view's viewport); off outside masks.
  bool clipOn_ = false;
  SDL_Rect clipRect_{};
  void SetClip(SDL_Renderer* renderer, const GraphicVisit& v);
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  StretchCache stretched_;
  Stats stats_;
};

}  // namespace engine
