/*
 * Keeps idle game objects in one queue per pool id and hands them out again instead of building
 * new ones. Awake fills the queues from the entries; Get pops an idle object or, when none is
 * left, instantiates the template that TemplateOf finds; Reclaim passes the object to Store, which
 * parents it under the factory, deactivates it and queues it. Objects out in play are not tracked,
 * so a caller must return each one under the id it was taken with.
 */
#include "pool/GameFactory.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Effects.h"

// ---- Pool ----

bool Pool::Contains(const engine::GameObject* o) const {
  // Walks the occupied slots from the head and wraps round: with 8 slots, head 6 and count 3 it
  // looks at slots 6, 7 and 0.
  for (size_t i = 0; i < count_; ++i) {
    if (ring_[(head_ + i) % ring_.size()].get() == o) return true;
  }
  return false;
}

void Pool::Push(engine::GameObject& o) {
  // Full, or never used: capacity goes 0, 8, 16, 32. Entries are copied in queue order to the
  // front of the new ring, so the head restarts at 0. Growing first also keeps the modulo below
  // from dividing by zero.
  if (count_ == ring_.size()) {
    std::vector<engine::Ref<engine::GameObject>> bigger(std::max<size_t>(8, ring_.size() * 2));
    for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(bigger);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = &o;
  ++count_;
}

engine::GameObject* Pool::Pop() {
  // Objects destroyed behind the pool's back are skipped.
  while (count_ > 0) {
    engine::GameObject* o = ring_[head_].get();
    ring_[head_].Reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    if (o) return o;
  }
  return nullptr;
}

void Pool::DestroyAll() {
  while (count_ > 0) {
    // Pop gives null when only references to destroyed objects were left; the count is then zero
    // and the loop ends.
    if (engine::GameObject* o = Pop()) engine::Destroy(o);
  }
}

// ---- GameFactory ----

void GameFactory::Awake() {
  ClearPools();
  for (const auto& entry : templates) {
    for (int i = 0; i < entry.quantity; ++i) {
      if (engine::GameObject* copy = CreateIdle(entry.template_)) Store(static_cast<int>(entry.id), *copy);
    }
  }
  // A lifetime of zero or less starts no check, so idle objects stay. Otherwise the check repeats
  // every 5 seconds, and a pool may outlive its limit by about that long.
  if (lifetime > 0.0f) {
    CancelInvoke("CheckPoolLifeTime");
    InvokeRepeating("CheckPoolLifeTime", [this] { CheckPoolLifeTime(); }, 0.0f, 5.0f);
  }
}

void GameFactory::OnDestroy() { ClearPools(); }

engine::GameObject* GameFactory::Create(const ObjectTemplate& tmpl, const bool* activeOverride) {
  engine::GameObject* copy = engine::Instantiate(gameObject().world(), tmpl, nullptr);
  // A null override leaves the copy in the active state its template gave it.
  if (copy && activeOverride) copy->SetActive(*activeOverride);
  return copy;
}

engine::GameObject* GameFactory::CreateIdle(const ObjectTemplate& tmpl) {
  bool inactive = false;
  engine::GameObject* copy = Create(tmpl, &inactive);
  // Its physics bodies are built now rather than on its first time out.
  if (copy) gameObject().world().GetOrAddSystem<engine::PhysicsSystem>().Prepare(*copy);
  return copy;
}

engine::GameObject* GameFactory::Get(int id, bool enable) {
  // size() also counts references whose objects were destroyed, so Pop can still give null here;
  // control then falls through to building a new object.
  if (auto it = pools.find(id); it != pools.end() && it->second.size() > 0) {
    it->second.last_operation_time = engine::Time::time();
    if (engine::GameObject* o = it->second.Pop()) {
      o->SetActive(enable);
      return o;
    }
  }
  const ObjectTemplate* tmpl = TemplateOf(id);
  if (!tmpl) {
    if (IsBullet(id)) {
      engine::Log::Info(">>>>>没有找到该子弹的id: {}", PoolIdName(id));
    } else if (IsTank(id)) {
      engine::Log::Info(">>>>>没有找到该炮台的id: {}", PoolIdName(id));
    } else {
      engine::Log::Info(">>>>>没有找到该对象的id: {}", PoolIdName(id));
    }
    return nullptr;
  }
  // Bullets and tanks keep their templates' own active state.
  return Create(*tmpl, IsBullet(id) || IsTank(id) ? nullptr : &enable);
}

const ObjectTemplate* GameFactory::TemplateOf(int id) const {
  // The id is an offset into its list: 100 is Bullets[0] and 512 is Tanks[12]. An id in range but
  // past the end of its list gives nullptr, without a look at the entries.
  if (IsBullet(id)) return static_cast<size_t>(id - 100) < Bullets.size() ? &Bullets[static_cast<size_t>(id - 100)] : nullptr;
  if (IsTank(id)) return static_cast<size_t>(id - 500) < Tanks.size() ? &Tanks[static_cast<size_t>(id - 500)] : nullptr;
  for (const auto& entry : templates) {
    if (static_cast<int>(entry.id) == id) return &entry.template_;
  }
  return nullptr;
}

void GameFactory::Prewarm(int id, size_t count) {
  const ObjectTemplate* tmpl = TemplateOf(id);
  if (!tmpl) return;
  // Counting starts from what is already idle: with 3 pooled and a count of 5 two copies are made,
  // with 5 or more none.
  for (size_t n = PooledCount(id); n < count; ++n) {
    engine::GameObject* copy = CreateIdle(*tmpl);
    if (!copy) return;
    Store(id, *copy);
  }
}

int GameFactory::Quantity(int id) const {
  int n = 0;
  // Entries that repeat an id add up, just as Awake puts all their copies into one pool;
  // TemplateOf uses the first of them.
  for (const auto& entry : templates) n += static_cast<int>(entry.id) == id ? entry.quantity : 0;
  return n;
}

void GameFactory::Reclaim(int id, engine::GameObject* trans) {
  if (!trans) return;
  if (!recycle) {
    engine::Destroy(trans);
    return;
  }
  // An object queued twice would be handed to two users at once, so the second return is dropped.
  // The search takes time in proportion to the pool's idle objects.
  if (auto it = pools.find(id); it != pools.end() && it->second.Contains(trans)) {
    engine::Log::Warn(">>>>>检测到有对象在重复回收，请检查代码逻辑");
    return;
  }
  Store(id, *trans);
}

void GameFactory::ReclaimBulletByLevel(int level, engine::GameObject* bullet) {
  // A reused bullet must not draw its old path from where it died to where it is fired again.
  if (bullet) {
    if (auto* trail = bullet->GetComponentInChildren<engine::TrailRenderer>(true)) trail->Clear();
  }
  Reclaim(BulletPoolOf(level), bullet);
}

void GameFactory::Store(int id, engine::GameObject& object) {
  object.transform().SetParent(&transform(), true);
  object.SetActive(false);
  Pool& pool = pools[id];
  pool.Push(object);
  pool.last_operation_time = engine::Time::time();
}

void GameFactory::CheckPoolLifeTime() {
  const float now = engine::Time::time();
  for (auto& [id, pool] : pools) {
    // The emptied pool keeps its map entry and is filled again by the next Store.
    if (now - pool.last_operation_time > lifetime) pool.DestroyAll();
  }
}

void GameFactory::ClearPools() {
  for (auto& [id, pool] : pools) pool.DestroyAll();
  pools.clear();
}

size_t GameFactory::PooledCount(int id) const {
  auto it = pools.find(id);
  return it == pools.end() ? 0 : it->second.size();
}

size_t GameFactory::PooledTotal() const {
  size_t n = 0;
  for (const auto& [id, pool] : pools) n += pool.size();
  return n;
}

// Pool ids read by name or number through their codec in pool/PoolId.h.

// A template written as a plain path is the object node {"template": path}.
template <>
struct engine::FieldCodec<ObjectTemplate> {
  static void Read(ObjectTemplate& value, const nlohmann::json& j, BuildContext&) {
    value = j.is_string() ? nlohmann::json{{"template", j}} : j;
  }
  static nlohmann::json Write(const ObjectTemplate& value, WriteContext&) { return value; }
};

template <>
struct engine::FieldCodec<ConfigPool> {
  static void Read(ConfigPool& value, const nlohmann::json& j, BuildContext& ctx) {
    // A missing id or template leaves what the value already held, Brick_1 and an empty node in a
    // fresh entry.
    if (j.contains("id")) FieldCodec<PoolId>::Read(value.id, j["id"], ctx);
    if (j.contains("template")) FieldCodec<ObjectTemplate>::Read(value.template_, j["template"], ctx);
    value.quantity = j.value("quantity", 0);
  }
  static nlohmann::json Write(const ConfigPool& value, WriteContext& ctx) {
    return {{"id", FieldCodec<PoolId>::Write(value.id, ctx)}, {"template", value.template_}, {"quantity", value.quantity}};
  }
};

void GameFactory::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GameFactory>("GameFactory")
      .Field("templates", &GameFactory::templates)
      .Field("Bullets", &GameFactory::Bullets)
      .Field("Tanks", &GameFactory::Tanks)
      .Field("recycle", &GameFactory::recycle)
      .Field("lifetime", &GameFactory::lifetime);
}
