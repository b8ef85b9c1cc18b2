/*
 * Sums, splits, joins and copies number lists, and supplies the generator for a shuffle called
 * without one.
 */
#include "util/ArrayUtil.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

int ArrayUtil::SumArr(std::span<const int> arr) {
  int sum = 0;
  for (int v : arr) sum += v;
  return sum;
}

std::vector<int> ArrayUtil::GetAvgList(int pCount) {
  if (pCount <= 0) return {};
  // Integer division drops the remainder: 3 shares are 33 each, 99 together, and beyond 100 shares
  // each is 0.
  return std::vector<int>(static_cast<size_t>(pCount), 100 / pCount);
}

std::string ArrayUtil::ContactArry(std::span<const int> arr, std::string_view str) {
  std::string out;
  for (size_t i = 0; i < arr.size(); ++i) {
    if (i > 0) out.append(str);
    out.append(std::to_string(arr[i]));
  }
  return out;
}

void ArrayUtil::CopyArr(std::vector<int>& pFrom, std::span<const int> pTo) {
  if (pTo.size() < pFrom.size()) {
    engine::Log::Warn("CopyArr: {} values for {} places; the rest stay as they were", pTo.size(), pFrom.size());
  }
  // pFrom is the list written to; it is never resized, and surplus values in pTo are ignored.
  for (size_t i = 0; i < pFrom.size() && i < pTo.size(); ++i) pFrom[i] = pTo[i];
}

engine::Random& ArrayUtil::CurrentRandom() {
  // Static, so calls made without a world continue one sequence.
  static engine::Random fallback;
  engine::World* world = engine::World::Current();
  return world ? world->random() : fallback;
}
