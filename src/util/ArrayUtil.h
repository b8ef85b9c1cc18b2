#pragma once
// Small helpers over lists of numbers, and the shuffle of the lucky-spin prizes.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

struct ArrayUtil {
  static int SumArr(std::span<const int> arr);
  static int SumList(std::span<const int> list) { return SumArr(list); }
  // pCount shares of 100 (whole numbers, so they may add up to less).
  static std::vector<int> GetAvgList(int pCount);
  // The numbers joined by `str`.
  static std::string ContactArry(std::span<const int> arr, std::string_view str);
  // pFrom[i] = pTo[i] for every index of pFrom.
  static void CopyArr(std::vector<int>& pFrom, std::span<const int> pTo);

  // Each element goes in at a random place of a new list, then the first one moves again. The
  // draws come from the game's seeded generator, so a seeded run shuffles the same way.
  template <class T>
  static void shuffle(std::vector<T>& list, engine::Random& random) {
    if (list.empty()) return;
    std::vector<size_t> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      order.insert(order.begin() + random.Range(0, static_cast<int>(order.size())), i);
    }
    std::erase(order, size_t{0});
    order.insert(order.begin() + random.Range(0, static_cast<int>(order.size())), size_t{0});
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    for (size_t i : order) shuffled.push_back(std::move(list[i]));
    list = std::move(shuffled);
  }
  // With the current world's generator.
  template <class T>
  static void shuffle(std::vector<T>& list) {
    shuffle(list, CurrentRandom());
  }

 private:
  static engine::Random& CurrentRandom();
};
