#pragma once
// Small blocks recycled on free lists kept for the life of the program, for objects that are made
// and freed again and again while the game runs (Bullet's broad-phase proxies and tree nodes,
// coroutine frames): once the lists hold a crowd's worth, the steady state never reaches the heap.
#include <cstddef>

namespace engine::blocks {

// 16-aligned unless `alignment` asks for more; larger or stricter blocks go to the heap.
void* Allocate(size_t size, size_t alignment = 16);
void Free(void* block);
// Puts `count` fresh blocks of `size` bytes on their free list, for allocations known to come.
void Reserve(size_t size, int count);

}  // namespace engine::blocks
