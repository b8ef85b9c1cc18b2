#pragma once
// Counts heap allocations (operator new, and Bullet's own allocator) while `counting` is set.
// Include in exactly one source file of a benchmark program.
#include <LinearMath/btAlignedAllocator.h>

#include <gmp.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocations{0};
inline std::atomic<bool> counting{false};
inline void Note() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
inline std::atomic<long long> bulletAllocations{0};
inline void* BulletAlloc(size_t n) {
  Note();
  if (counting.load(std::memory_order_relaxed)) bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
inline void BulletFree(void* p) { std::free(p); }
// GMP's own allocations (big-integer damage) count as well, once HookGmp has run.
inline void* GmpAlloc(size_t n) {
  Note();
  return std::malloc(n);
}
inline void* GmpRealloc(void* p, size_t, size_t n) {
  Note();
  return std::realloc(p, n);
}
inline void GmpFree(void* p, size_t) { std::free(p); }
inline void HookGmp() { mp_set_memory_functions(GmpAlloc, GmpRealloc, GmpFree); }
// Bullet must use the counting allocator from its first allocation on.
inline const bool bulletHooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
}  // namespace bench

// The counting operator new hands out malloc memory, so delete frees it; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  bench::Note();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
