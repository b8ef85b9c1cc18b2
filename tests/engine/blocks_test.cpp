#include "engine/core/Blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

bool AlignedTo(const void* p, size_t a) { return reinterpret_cast<uintptr_t>(p) % a == 0; }

TEST(Blocks, AFreedSmallBlockIsHandedOutAgainAndLargeOrStrictOnesStillWork) {
  // The lists are shared with everything else in the process: take a size nobody else uses.
  void* first = blocks::Allocate(1000);
  blocks::Free(first);
  void* again = blocks::Allocate(995);  // the same size class
  EXPECT_EQ(again, first);
  blocks::Free(again);

  struct Case {
    size_t size, alignment;
  };
  for (const Case c : {Case{1, 16}, Case{0, 16}, Case{256, 16}, Case{4096, 16}, Case{48, 64}, Case{3000, 128}}) {
    void* p = blocks::Allocate(c.size, c.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AlignedTo(p, c.alignment)) << c.size << " aligned to " << c.alignment;
    std::memset(p, 0xab, c.size);  // the whole block is ours (ASan would say otherwise)
    blocks::Free(p);
  }
  blocks::Free(nullptr);
}

}  // namespace
}  // namespace engine
