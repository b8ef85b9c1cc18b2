#pragma once
// Pool ids: bullets 100–159 and tanks 500–559 by level, then named effects, bricks and flying items.
#include <string>

enum class PoolId : int {
  Bullet01 = 100,
  Bullet60 = 159,
  Tank01 = 500,
  Tank60 = 559,
  Package_Blue = 1000,
  Package_Purple = 1001,
  UFO = 1002,
  Effect_Speedx2 = 1003,
  Effect_Box_Close = 1004,
  Effect_Merge_Succ = 1005,
  Effect_Box_Open = 1006,
  Effect_Chips_Reward = 1007,
  Effect_Brick_Miss = 1008,
  Effect_Bullet_Hit = 1009,
  Effect_Line = 1010,
  Effect_Boss_Brick = 1011,
  Effect_Coin_Text = 1012,
  Effect_Chip_Text = 1013,
  Brick_1 = 2001,
  Brick_usd = 2002,
  Brick_Boss = 2003,
  Brick_shadow = 2004,
  Brick_boss_shadow = 2005,
  Brick_Elite_coin = 2006,
  Brick_Elite_chip = 2007,
  Brick_goldrush_coin = 2008,
  Brick_goldrush_chip = 2009,
  Shop_Item = 3001,
  Coin_Ani = 3002,
  Chip_Ani = 3003,
  key_Ani = 3004,
  Gems_Ani = 3005,
};

// The member name of an id ("Bullet07", "Tank12", "Brick_usd"), or its digits when it names none.
std::string PoolIdName(int id);
// The id of a member name, for scene files; false for an unknown name.
bool PoolIdFromName(const std::string& name, int& id);

#include "engine/core/TypeRegistry.h"

// Scene files write a pool id by member name ("Package_Blue") or by number (1000).
template <>
struct engine::FieldCodec<PoolId> {
  static void Read(PoolId& value, const nlohmann::json& j, BuildContext& ctx);
  static nlohmann::json Write(const PoolId& value, WriteContext&);
};
