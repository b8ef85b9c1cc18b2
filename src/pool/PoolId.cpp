/*
 * Converts pool ids to text and back, and lets scene files hold either form. Bullet and tank names
 * are computed from the level, while the other ids share one table that is searched by value in
 * one direction and by name in the other. The codec's Read goes through the name lookup for text,
 * and its Write goes through the reverse.
 */
#include "pool/PoolId.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <array>
#include <utility>

namespace {
// The size is part of the type: a row beyond 28 does not compile, and a size above the number of
// rows would leave a null name for PoolIdFromName to compare with. Change both together.
constexpr std::array<std::pair<PoolId, const char*>, 28> kNamed{{
    {PoolId::Package_Blue, "Package_Blue"},
    {PoolId::Package_Purple, "Package_Purple"},
    {PoolId::UFO, "UFO"},
    {PoolId::Effect_Speedx2, "Effect_Speedx2"},
    {PoolId::Effect_Box_Close, "Effect_Box_Close"},
    {PoolId::Effect_Merge_Succ, "Effect_Merge_Succ"},
    {PoolId::Effect_Box_Open, "Effect_Box_Open"},
    {PoolId::Effect_Chips_Reward, "Effect_Chips_Reward"},
    {PoolId::Effect_Brick_Miss, "Effect_Brick_Miss"},
    {PoolId::Effect_Bullet_Hit, "Effect_Bullet_Hit"},
    {PoolId::Effect_Line, "Effect_Line"},
    {PoolId::Effect_Boss_Brick, "Effect_Boss_Brick"},
    {PoolId::Effect_Coin_Text, "Effect_Coin_Text"},
    {PoolId::Effect_Chip_Text, "Effect_Chip_Text"},
    {PoolId::Brick_1, "Brick_1"},
    {PoolId::Brick_usd, "Brick_usd"},
    {PoolId::Brick_Boss, "Brick_Boss"},
    {PoolId::Brick_shadow, "Brick_shadow"},
    {PoolId::Brick_boss_shadow, "Brick_boss_shadow"},
    {PoolId::Brick_Elite_coin, "Brick_Elite_coin"},
    {PoolId::Brick_Elite_chip, "Brick_Elite_chip"},
    {PoolId::Brick_goldrush_coin, "Brick_goldrush_coin"},
    {PoolId::Brick_goldrush_chip, "Brick_goldrush_chip"},
    {PoolId::Shop_Item, "Shop_Item"},
    {PoolId::Coin_Ani, "Coin_Ani"},
    {PoolId::Chip_Ani, "Chip_Ani"},
    {PoolId::key_Ani, "key_Ani"},
    {PoolId::Gems_Ani, "Gems_Ani"},
}};
}  // namespace

std::string PoolIdName(int id) {
  // Subtracting 99 makes levels start at 1: id 106 gives 7, hence "Bullet07".
  if (id >= 100 && id <= 159) return fmt::format("Bullet{:02}", id - 99);
  if (id >= 500 && id <= 559) return fmt::format("Tank{:02}", id - 499);
  for (const auto& [value, name] : kNamed) {
    if (static_cast<int>(value) == id) return name;
  }
  return std::to_string(id);
}

bool PoolIdFromName(const std::string& name, int& id) {
  // Each level's name is formatted and compared, so the zero padding must match: "Tank07" gives
  // 499 + 7 = 506, while "Tank7" matches nothing.
  for (int level = 1; level <= 60; ++level) {
    if (name == fmt::format("Bullet{:02}", level)) return id = 99 + level, true;
    if (name == fmt::format("Tank{:02}", level)) return id = 499 + level, true;
  }
  for (const auto& [value, n] : kNamed) {
    if (name == n) return id = static_cast<int>(value), true;
  }
  // id is left untouched on this path.
  return false;
}

void engine::FieldCodec<PoolId>::Read(PoolId& value, const nlohmann::json& j, BuildContext& ctx) {
  int id = 0;
  if (j.is_number_integer()) {
    value = static_cast<PoolId>(j.get<int>());
    return;
  }
  if (j.is_string() && PoolIdFromName(j.get<std::string>(), id)) {
    value = static_cast<PoolId>(id);
    return;
  }
  engine::Log::Warn("{}: {} is no pool id; keeping {}", ctx.currentField, j.dump(), PoolIdName(static_cast<int>(value)));
}

nlohmann::json engine::FieldCodec<PoolId>::Write(const PoolId& value, WriteContext&) {
  return PoolIdName(static_cast<int>(value));
}
