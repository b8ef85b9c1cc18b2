// Bullet's small blocks come from the engine's recycled free lists. Bullet allocates a broadphase
// proxy and tree nodes every time a body enters the world, so pooled objects that are switched on
// and off (bullets, bricks) would otherwise touch the heap each time they come back.
#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/Blocks.h"

namespace engine::detail {
namespace {

void* Allocate(size_t size, int alignment) { return blocks::Allocate(size, static_cast<size_t>(alignment)); }

// Before any Bullet object exists: a block must be freed by the allocator that made it.
const bool installed = (btAlignedAllocSetCustomAligned(Allocate, blocks::Free), true);

}  // namespace

bool BulletMemoryInstalled() { return installed; }

}  // namespace engine::detail
