#pragma once
// The lucky wheel's prizes: a new player's first seven spins pay cash in a fixed order; from the
// eighth on the prize is drawn by weight among chips and a free tank box.
#include <array>
#include <vector>

namespace engine {
class Random;
}

// A prize on the wheel. `id`: 0 chips, 1 cash, 4 a tank box. `order` names the prize within its
// set; `roate` is the wheel angle that brings it under the pointer, set when the wheel is built.
struct SpinRewadModel {
  int id = 0;
  float amount = 0.0f;
  int order = 0;
  float roate = 0.0f;
  SpinRewadModel() = default;
  SpinRewadModel(int id_, float amount_, int order_) : id(id_), amount(amount_), order(order_) {}
};

struct SpinConfig {
  static constexpr int kChips = 0, kCash = 1, kTank = 4;

  static const std::vector<SpinRewadModel>& befor7RewardsConfig();
  static const std::vector<SpinRewadModel>& back7RewardsConfig();
  static constexpr std::array<int, 7> befor7Order{2, 5, 6, 7, 8, 8, 8};
  static constexpr std::array<int, 8> back7Weight{0, 0, 0, 30, 20, 5, 2, 10};

  // The set on the wheel for the player's lifetime spin count.
  static const std::vector<SpinRewadModel>& GetConfig();
  static const std::vector<SpinRewadModel>& GetConfig(int spinTimes);
  // The `order` of the next prize: scripted for the first seven spins, weighted after.
  static int GetOneRewardByTimes();
  static int GetOneRewardByTimes(int spinTimes, engine::Random& random);
};
