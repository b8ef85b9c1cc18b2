#include "engine/core/Blocks.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace engine::blocks {
namespace {

constexpr size_t kHeader = 16;  // keeps the block 16-aligned and remembers where it came from
constexpr size_t kClassStep = 16;
constexpr int kClasses = 64;    // blocks up to 1 KiB are recycled

struct Header {
  void* raw;
  int32_t sizeClass;  // -1: a large block, handed back to the heap when freed
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
  FreeBlock* next;
};

struct SmallBlocks {
  std::mutex lock;
  FreeBlock* free[kClasses] = {};
};

// Never destroyed: blocks may be freed during static destruction.
SmallBlocks& Lists() {
  static SmallBlocks* blocks = new SmallBlocks;
  return *blocks;
}

// Blocks come in steps of kClassStep bytes; class n holds n steps.
size_t SizeClass(size_t size) { return size == 0 ? 1 : (size + kClassStep - 1) / kClassStep; }

}  // namespace

void* Allocate(size_t size, size_t alignment) {
  const size_t sizeClass = SizeClass(size);
  if (alignment <= 16 && sizeClass <= kClasses) {
    const int index = static_cast<int>(sizeClass) - 1;
    void* raw = nullptr;
    {
      SmallBlocks& b = Lists();
      std::lock_guard<std::mutex> hold(b.lock);
      if (FreeBlock* f = b.free[index]) {
        b.free[index] = f->next;
        raw = f;
      }
    }
    if (!raw) raw = ::operator new(kHeader + sizeClass * kClassStep);
    *static_cast<Header*>(raw) = Header{raw, index};
    return static_cast<char*>(raw) + kHeader;
  }
  const size_t align = alignment > 16 ? alignment : 16;
  void* raw = ::operator new(size + align + kHeader);
  auto at = (reinterpret_cast<uintptr_t>(raw) + kHeader + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  auto* user = reinterpret_cast<char*>(at);
  *reinterpret_cast<Header*>(user - kHeader) = Header{raw, -1};
  return user;
}

void Free(void* block) {
  if (!block) return;
  const Header h = *reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader);
  if (h.sizeClass < 0) {
    ::operator delete(h.raw);
    return;
  }
  SmallBlocks& b = Lists();
  std::lock_guard<std::mutex> hold(b.lock);
  auto* f = static_cast<FreeBlock*>(h.raw);
  f->next = b.free[h.sizeClass];
  b.free[h.sizeClass] = f;
}

void Reserve(size_t size, int count) {
  const size_t sizeClass = SizeClass(size);
  if (sizeClass > kClasses) return;
  const int index = static_cast<int>(sizeClass) - 1;
  SmallBlocks& b = Lists();
  std::lock_guard<std::mutex> hold(b.lock);
  for (int i = 0; i < count; ++i) {
    auto* f = static_cast<FreeBlock*>(::operator new(kHeader + sizeClass * kClassStep));
    f->next = b.free[index];
    b.free[index] = f;
  }
}

}  // namespace engine::blocks
