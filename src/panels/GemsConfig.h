#pragma once
// The gems' fixed tables and their exchange rules, and the safe box's draws (gem colour, card pieces)
// that keep every colour under its lifetime cap and every cash card short of complete.
#include <array>
#include <optional>
#include <string>

#include "data/GameData.h"

namespace engine {
class Random;
}

class GemsConfig {
 public:
  static constexpr int kFirstId = 10;
  static constexpr int kLastId = 20;
  static constexpr int kBoxColours = 10;  // the box draws ids 10–19, never the legend gem
  static constexpr int kFirstExchange = 200;  // the gems the first exchange of a colour takes

  static constexpr std::array<const char*, 11> gemsName = {"bule",   "pink", "green",  "orange",  "purple", "yellow",
                                                           "cyan",   "violet", "red",  "diamond", "legend"};
  static constexpr std::array<float, 11> reward = {1, 2, 4, 6, 8, 10, 25, 35, 55, 200, 500};
  static constexpr std::array<int, 11> cGemsLevelLimit = {10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 60};

  static constexpr std::array<int, kBoxColours> cGemsSpawnWeight = {100, 90, 90, 80, 50, 50, 50, 50, 20, 10};
  static constexpr std::array<int, kBoxColours> cGemsMaxCount = {1357, 1382, 194, 190, 195, 191, 192, 191, 193, 190};
  static constexpr std::array<int, kBoxColours> cGemxBoxCount = {15, 15, 15, 15, 8, 8, 8, 8, 4, 4};

  // The drops of the first ten openings, by the number of boxes opened before.
  static inline const std::array<PayPalCard, 10> paypalCardList = {
      PayPalCard{3, 10}, {2, 10}, {3, 10}, {1, 10}, {1, 5}, {2, 8}, {3, 5}, {3, 3}, {2, 2}, {2, 2}};
  static constexpr std::array<int, 3> cardWeight = {20, 30, 15};
  static constexpr std::array<int, 3> cardLimit = {97, 94, 93};

  static bool IsGemId(int id) { return id >= kFirstId && id <= kLastId; }

  static int GetTimesByID(int id);
  static void AddGetTimesByID(int id);
  // Gems needed for the next exchange: 200, 400, 800, …
  static int GetTotalByID(int id);
  // Merge level needed for the next exchange: the base limit, 10 more per exchange made.
  static int GetLimitByID(int id);
  static float GetRewardByID(int id);
  static std::string GetGemsNameByID(int id);
  // Whether the exchange of `id` can be made now.
  static bool IsClaimable(int id);

  // The colour a safe box pays (10–19), or 0 when every colour has reached its cap.
  static int GetOneGemsFromBox(engine::Random& random);
  static int GetOneGemsFromBox();
  // Gems the cap of that colour still leaves to the boxes. The cap is the table's, or the first
  // exchange's price where the table's is below it, so every colour can pay once.
  static int GetRoomById(int id);
  // Gems of that colour in one drop.
  static int GetGemsCountByID(int id);
  // Gems of that colour the rewards of levels 1–60 hand out (stage rewards count four times).
  static int GetConfigGemsCountById(int id);
  // The card pieces a safe box pays, or none when every card is as full as it may get.
  static std::optional<PayPalCard> GetOnePayPalCard(engine::Random& random);
  static std::optional<PayPalCard> GetOnePayPalCard();
};
