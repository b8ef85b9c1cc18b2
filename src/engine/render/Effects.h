#pragma once
// Time-driven effects of the field: trail ribbons behind moving objects and a simple particle
// emitter. Both advance on game time, so they stop while the game is paused; a particle system
// can be asked to run on real time instead, or be advanced by hand with Simulate.
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Sprite.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0.0f);
  float minVertexDistance = 0.1f;
  bool emitting = true;
  int maxPoints = 128;

  // Forgets every point (a pooled object returning must not drag its old trail along).
  void Clear();
  int positionCount() const { return count_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Build(FieldDrawList& list, const ViewInfo& view) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Fit();  // the ring sized to maxPoints
  struct Point {
    glm::vec3 position;
    float age;
  };
  const Point& At(int i) const { return points_[static_cast<size_t>((head_ + i) % static_cast<int>(points_.size()))]; }
  std::vector<Point> points_;  // ring, oldest at head_
  int head_ = 0;
  int count_ = 0;
};

class ParticleSystem : public Renderer {
 public:
  enum class Shape { Sphere, Cone };
  struct Burst {
    float time = 0.0f;
    int count = 10;
  };

  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.3f;
  float endSize = 0.0f;  // size at the end of life
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0.0f);  // colour over life, linear
  float gravity = 0.0f;                             // multiple of 9.81 units/s² downwards
  float emissionRate = 0.0f;                        // particles per second while playing
  std::vector<Burst> bursts;
  Shape shape = Shape::Sphere;
  float radius = 0.0f;      // particles start this far from the centre, at most
  float coneAngle = 25.0f;  // degrees around the object's +y
  int maxParticles = 200;
  Sprite sprite;            // a soft dot when unset

  void Play();
  void Stop();  // no new particles; live ones finish
  void Clear();
  void Emit(int count);
  // Advances by t seconds by hand and leaves the system paused so only Simulate moves it, as a
  // particle effect that must run while the game is stopped does each frame.
  void Simulate(float t, bool withChildren = true, bool restart = false);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && (looping || elapsed_ < duration); }
  int particleCount() const { return static_cast<int>(alive_); }
  float time() const { return elapsed_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Build(FieldDrawList& list, const ViewInfo& view) override;

 protected:
  void Awake() override;

 private:
  struct Particle {
    glm::vec3 position, velocity;
    float age, lifetime;
  };
  void Fit();  // the buffer sized to maxParticles
  void Step(float dt);
  void Spawn(int count);
  float Random01();

  std::vector<Particle> particles_;
  size_t alive_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace engine
