#pragma once
// Things drawn in the 3D field. Each renderer emits world-space geometry into a draw list; the
// render system projects it through the camera and paints items far to near (sorting order first).
#include <SDL_pixels.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class Texture;

struct FieldVertex {
  glm::vec3 position;
  glm::vec2 uv;
  SDL_Color color;
};

// The camera's frame, for geometry that faces it.
struct ViewInfo {
  const Camera* camera = nullptr;
  glm::vec3 position{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

class FieldDrawList {
 public:
  struct Item {
    Texture* texture;
    int order;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    float depth;
    bool visible;
  };

  void Clear();
  // An item is painted as one piece at its mean depth. Indices are relative to its first vertex.
  void Begin(Texture* texture, int sortingOrder);
  int Vertex(const glm::vec3& p, const glm::vec2& uv, SDL_Color c);
  void Triangle(int a, int b, int c);
  void End();
  // One quad item: corners bottom-left, top-left, top-right, bottom-right; uv = (u0, v0) of the
  // top-left corner and (u1, v1) of the bottom-right.
  void Quad(Texture* texture, int sortingOrder, const glm::vec3 (&corners)[4], const glm::vec4& uv, SDL_Color c);

  std::vector<FieldVertex> vertices;
  std::vector<int> indices;
  std::vector<Item> items;
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;  // higher draws later, over lower ones whatever their depth

  virtual void Build(FieldDrawList& list, const ViewInfo& view) = 0;
  // Effects that live on time are advanced once a frame, whether or not the frame is drawn.
  virtual void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;
};

}  // namespace engine
