/*
 * Gives callers fixed clip names, plus two functions that pick a numbered variant anew on each
 * call.
 */
#pragma once
// Names of the clips the game plays.
#include <string>

#include "engine/core/Random.h"

struct AudioID {
  static constexpr const char* buff_start = "buff_pre";
  static constexpr const char* buff_end = "buff_end";
  static constexpr const char* brick_break = "brick_destroy";
  static constexpr const char* brick_reclaim = "brick_reclaim_all";
  static constexpr const char* tank_trash = "trash";
  static constexpr const char* merge_success = "merge_success";
  static constexpr const char* open_safe_box = "safe_box";
  static constexpr const char* open_box = "open_box";
  // The upper bound is exclusive, as the indexing in CommonSound.cpp relies on, so this gives
  // shoot1 or shoot2.
  static std::string Shoot() { return "shoot" + std::to_string(engine::Random::RangeInt(1, 3)); }
  static std::string Bullet() { return "bullet_hit_" + std::to_string(engine::Random::RangeInt(1, 3)); }
};
