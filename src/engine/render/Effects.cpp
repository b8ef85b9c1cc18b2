/*
 * Draws two effects that keep their elements in storage sized ahead of use. A trail samples its
 * object's position into a ring and turns the samples into a strip that faces the camera. A
 * particle system keeps its living particles packed at the front of an array, and a count marks
 * where they end. For both, Advance changes the state with time and Build turns that state into
 * geometry for the given view. Changing the size limit at run time takes effect through Fit.
 */
#include "engine/render/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderers.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Texture.h"

namespace engine {

// ---- TrailRenderer ----

// The ring is made at its full size once, so a trail never grows while it is drawn.
void TrailRenderer::Awake() { Fit(); }

// Starts empty, so an object enabled again elsewhere draws no streak from its old place.
void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  Clear();
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

// Indices wrap by the ring's size, so a new size drops the samples held. Two slots are the least a
// strip needs.
void TrailRenderer::Fit() {
  if (static_cast<int>(points_.size()) != std::max(2, maxPoints)) {
    points_.assign(static_cast<size_t>(std::max(2, maxPoints)), Point{});
    Clear();
  }
}

void TrailRenderer::Advance(float dt, float) {
  Fit();
  const int cap = static_cast<int>(points_.size());
  for (int i = 0; i < count_; ++i) points_[static_cast<size_t>((head_ + i) % cap)].age += dt;
  // Samples are added at age 0 and age together, so the oldest is first and the loop can stop at
  // the first one still young.
  while (count_ > 0 && At(0).age > time) {
    head_ = (head_ + 1) % cap;
    --count_;
  }
  // Ageing comes before this return, so a trail that stops emitting still fades out.
  if (!emitting) return;
  glm::vec3 p = transform().position();
  if (count_ > 0 && glm::distance(At(count_ - 1).position, p) < minVertexDistance) return;
  // A full ring gives up its oldest sample. With 4 slots and head_ at 3, head_ becomes 0, count_
  // 3, and the new point goes to slot 3, just freed.
  if (count_ == cap) {
    head_ = (head_ + 1) % cap;
    --count_;
  }
  points_[static_cast<size_t>((head_ + count_) % cap)] = Point{p, 0.0f};
  ++count_;
}

void TrailRenderer::Build(FieldDrawList& list, const ViewInfo& view) {
  // The head follows the object between samples.
  int n = count_ + (emitting ? 1 : 0);
  if (n < 2) return;
  list.Begin(nullptr, sortingOrder);
  for (int i = 0; i < n; ++i) {
    glm::vec3 p = i < count_ ? At(i).position : transform().position();
    float age = i < count_ ? At(i).age : 0.0f;
    glm::vec3 next = i + 1 < n ? (i + 1 < count_ ? At(i + 1).position : transform().position()) : p;
    glm::vec3 prev = i > 0 ? At(i - 1).position : p;
    glm::vec3 along = next - prev;
    // Neighbours that coincide, as when the object stands still, give no direction, and a zero
    // cross product would follow.
    if (glm::length(along) < 1e-6f) along = view.right;
    // Widen across the path, in the plane facing the camera.
    glm::vec3 side = glm::cross(along, p - view.position);
    float len = glm::length(side);
    // A path pointing straight at the camera has no sideways direction, so the view's up stands
    // in.
    side = len > 1e-6f ? side / len : view.up;
    float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;  // 0 at the head, 1 at the tail
    float w = (startWidth + (endWidth - startWidth) * t) * 0.5f;
    SDL_Color c = Color::Lerp(startColor, endColor, t).ToSDL();
    list.Vertex(p - side * w, {0, 0}, c);
    list.Vertex(p + side * w, {0, 1}, c);
    if (i > 0) {
      // Each point adds two vertices, so the segment ending at point 1 joins vertices 0 and 1 to 2
      // and 3.
      int a = (i - 1) * 2;
      list.Triangle(a, a + 1, a + 3);
      list.Triangle(a, a + 3, a + 2);
    }
  }
  list.End();
}

// ---- ParticleSystem ----

namespace {
// A soft white dot, made once, for particles without a sprite.
Texture* DotTexture() {
  static std::shared_ptr<Texture> dot = [] {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Opaque out to two thirds of the radius, then fading evenly to nothing at the edge: at
        // five sixths a is 0.5.
        float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
        uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255);
      }
    }
    return Texture::FromPixels("particle-dot", n, n, px.data());
  }();
  return dot.get();
}
}  // namespace

void ParticleSystem::Awake() {
  // Each system draws from its own sequence: effects never disturb the game's seeded draws.
  rng_ = 0x9E3779B97F4A7C15ull ^ (gameObject().id() * 0xBF58476D1CE4E5B9ull);
  Fit();  // room for every particle once, before the first burst
  if (playOnAwake) Play();
}

float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and always below 1.
  return static_cast<float>(rng_ >> 40) / 16777216.0f;
}

// Called while still emitting, this only lifts a pause; otherwise the cycle restarts. Living
// particles stay either way.
void ParticleSystem::Play() {
  if (!playing_ || !isEmitting()) {
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
  }
  playing_ = true;
  paused_ = false;
}

// Living particles still move and age out, because Step handles them before it checks playing_.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Fit() {
  if (particles_.size() != static_cast<size_t>(std::max(0, maxParticles))) {
    particles_.resize(static_cast<size_t>(std::max(0, maxParticles)));
    alive_ = std::min(alive_, particles_.size());
  }
}

void ParticleSystem::Spawn(int count) {
  Fit();
  glm::vec3 origin = transform().position();
  glm::quat rot = transform().rotation();
  for (int i = 0; i < count && alive_ < particles_.size(); ++i) {
    glm::vec3 dir;
    if (shape == Shape::Cone) {
      // The square root keeps directions from crowding the axis: with a coneAngle of 30, a draw of
      // 0.25 gives 15 degrees, so a quarter of them fall within half the angle.
      float a = glm::radians(coneAngle) * std::sqrt(Random01());
      float phi = Random01() * 6.2831853f;
      dir = rot * glm::vec3(std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi));
    } else {
      // An even draw of z covers the sphere evenly.
      float z = Random01() * 2 - 1, phi = Random01() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = glm::vec3(r * std::cos(phi), z, r * std::sin(phi));
    }
    Particle& p = particles_[alive_++];
    p.position = origin + dir * (radius * Random01());
    p.velocity = dir * startSpeed;
    p.age = 0.0f;
    // The floor keeps Build from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0.0f) return;
  for (size_t i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last living particle fills the gap, and i stays put so that it is aged in this step
      // too.
      p = particles_[--alive_];
      continue;
    }
    p.velocity.y -= gravity * 9.81f * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  auto byTime = [](const Burst& a, const Burst& b) { return a.time < b.time; };
  // nextBurst_ walks the list in time order. The stable sort keeps bursts of equal time in their
  // given order.
  if (!std::is_sorted(bursts.begin(), bursts.end(), byTime)) std::stable_sort(bursts.begin(), bursts.end(), byTime);
  float before = elapsed_;
  elapsed_ += dt;
  // Bursts and continuous emission over this step; a looping system starts its cycle again.
  while (true) {
    // Each pass covers the part of the step inside one cycle. With duration 1, a step from 0.9 to
    // 1.1 emits for 0.9 to 1, then wraps and emits for 0 to 0.1.
    float end = std::min(elapsed_, duration);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) Spawn(bursts[nextBurst_++].count);
    if (emissionRate > 0.0f) {
      // The fraction carries over: at rate 10 and steps of 0.02, about every fifth step spawns
      // one. Past the end of a cycle that doesn't loop, the span is zero.
      emitDebt_ += (end - std::min(before, end)) * emissionRate;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Spawn(n);
    }
    // Without the duration test, a looping system of zero length would never leave this loop.
    if (elapsed_ < duration || duration <= 0.0f) break;
    if (!looping) {
      // Playing ends once the last particle is gone.
      if (alive_ == 0) playing_ = false;
      break;
    }
    elapsed_ -= duration;
    before = 0.0f;
    nextBurst_ = 0;
  }
}

void ParticleSystem::Advance(float dt, float unscaledDt) {
  if (paused_) return;
  Step(useUnscaledTime ? unscaledDt : dt);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (restart) {
    Clear();
    elapsed_ = 0.0f;
    nextBurst_ = 0;
    emitDebt_ = 0.0f;
    playing_ = true;
  }
  Step(t);
  // Advance then leaves the system frozen until Play.
  paused_ = true;
  if (withChildren) {
    for (Transform* c : transform().children()) {
      if (auto* ps = c->gameObject().GetComponent<ParticleSystem>()) ps->Simulate(t, true, restart);
    }
  }
}

void ParticleSystem::Build(FieldDrawList& list, const ViewInfo& view) {
  Texture* tex = sprite ? sprite.texture() : DotTexture();
  glm::vec4 uv = sprite ? sprite.uv() : glm::vec4(0, 0, 1, 1);
  for (size_t i = 0; i < alive_; ++i) {
    const Particle& p = particles_[i];
    float t = p.age / p.lifetime;
    // Half the size, since the corners lie at -s and +s.
    float s = (startSize + (endSize - startSize) * t) * 0.5f;
    if (s <= 0.0f) continue;
    glm::vec3 c[4];
    BillboardCorners(p.position, glm::vec2(1.0f), view, {-s, -s}, {s, s}, c);
    list.Quad(tex, sortingOrder, c, uv, Color::Lerp(startColor, endColor, t).ToSDL());
  }
}

}  // namespace engine
