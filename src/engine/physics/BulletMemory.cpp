// Bullet's small blocks come from free lists kept for the life of the program. Bullet allocates a
// broadphase proxy and tree nodes every time a body enters the world, so pooled objects that are
// switched on and off (bullets, bricks) would otherwise touch the heap each time they come back.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace engine::detail {
namespace {

constexpr size_t kHeader = 16;  // keeps the block 16-aligned and remembers where it came from
constexpr size_t kClassStep = 16;
constexpr int kClasses = 16;    // blocks up to 256 bytes are recycled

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

// Never destroyed: Bullet objects may be freed during static destruction.
SmallBlocks& Blocks() {
  static SmallBlocks* blocks = new SmallBlocks;
  return *blocks;
}

// Blocks come in steps of kClassStep bytes; class n holds n steps.
size_t SizeClass(size_t size) { return size == 0 ? 1 : (size + kClassStep - 1) / kClassStep; }

void* Allocate(size_t size, int alignment) {
  const size_t sizeClass = SizeClass(size);
  if (alignment <= 16 && sizeClass <= kClasses) {
    const int index = static_cast<int>(sizeClass) - 1;
    void* raw = nullptr;
    {
      SmallBlocks& b = Blocks();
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
  const size_t align = alignment > 16 ? static_cast<size_t>(alignment) : 16;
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
  SmallBlocks& b = Blocks();
  std::lock_guard<std::mutex> hold(b.lock);
  auto* f = static_cast<FreeBlock*>(h.raw);
  f->next = b.free[h.sizeClass];
  b.free[h.sizeClass] = f;
}

// Before any Bullet object exists: a block must be freed by the allocator that made it.
const bool installed = (btAlignedAllocSetCustomAligned(Allocate, Free), true);

}  // namespace

bool BulletMemoryInstalled() { return installed; }

// Puts `count` fresh blocks of `size` bytes on their free list, for allocations known to come.
void ReserveBulletBlocks(size_t size, int count) {
  const size_t sizeClass = SizeClass(size);
  if (sizeClass > kClasses) return;
  const int index = static_cast<int>(sizeClass) - 1;
  SmallBlocks& b = Blocks();
  std::lock_guard<std::mutex> hold(b.lock);
  for (int i = 0; i < count; ++i) {
    auto* f = static_cast<FreeBlock*>(::operator new(kHeader + sizeClass * kClassStep));
    f->next = b.free[index];
    b.free[index] = f;
  }
}

}  // namespace engine::detail
