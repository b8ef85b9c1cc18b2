#pragma once
// Pools of reusable objects keyed by pool id: filled in advance from the factory's entries, topped up
// from templates when empty, and emptied when idle for longer than `lifetime`.
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "pool/PoolId.h"

// An object template as the scene file writes it: an object node, usually {"template": "path"}.
using ObjectTemplate = nlohmann::json;

struct ConfigPool {
  PoolId id = PoolId::Brick_1;
  ObjectTemplate template_;
  int quantity = 0;
};

// A first-in first-out queue on a ring buffer, so taking and returning allocate nothing once warm.
class Pool {
 public:
  float last_operation_time = 0.0f;
  bool Contains(const engine::GameObject* o) const;
  void Push(engine::GameObject& o);
  engine::GameObject* Pop();
  size_t size() const { return count_; }
  void DestroyAll();

 private:
  std::vector<engine::Ref<engine::GameObject>> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
};

class GameFactory : public engine::Behaviour {
 public:
  std::vector<ConfigPool> templates;
  std::vector<ObjectTemplate> Bullets;
  std::vector<ObjectTemplate> Tanks;
  bool recycle = true;
  float lifetime = 0.0f;

  engine::GameObject* Get(int id, bool enable);
  void Reclaim(int id, engine::GameObject* trans);
  static int BulletPoolOf(int level) { return level + 99; }
  engine::GameObject* GetBulletByLevel(int level, bool enable) { return Get(BulletPoolOf(level), enable); }
  void ReclaimBulletByLevel(int level, engine::GameObject* bullet);
  engine::GameObject* GetTanksByLevel(int level, bool enable) { return Get(level + 499, enable); }
  void ReclaimTanksByLevel(int level, engine::GameObject* tank) { Reclaim(level + 499, tank); }
  static bool IsBullet(int id) { return id >= 100 && id <= 159; }
  static bool IsTank(int id) { return id >= 500 && id <= 559; }
  static int GetId(int id) { return id; }
  // Tops the pool of `id` up to `count` idle objects, so a busy moment later instantiates nothing.
  void Prewarm(int id, size_t count);
  // How many objects of `id` the factory's entries fill in advance.
  int Quantity(int id) const;
  void ClearPools();
  void CheckPoolLifeTime();
  size_t PooledCount(int id) const;
  size_t PooledTotal() const;  // idle objects in every pool

  static void RegisterType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Create(const ObjectTemplate& tmpl, const bool* activeOverride);
  // An inactive copy for a pool, ready to come out without building anything.
  engine::GameObject* CreateIdle(const ObjectTemplate& tmpl);
  const ObjectTemplate* TemplateOf(int id) const;
  void Store(int id, engine::GameObject& object);
  std::unordered_map<int, Pool> pools;
};
