#pragma once
// Bullet's heap. Bullet frees and allocates small blocks every step in steady state (its broadphase
// moves a body's bounds between its trees as the body starts and stops moving); free lists keep what it
// frees for its next request, so a running world does not call malloc.

namespace backends {

/// Routes Bullet's allocations through the free lists. Runs once, before the first Bullet object is
/// made, so that no block crosses allocators; main thread only, as Bullet is here.
void InstallBulletAllocator();

}  // namespace backends
