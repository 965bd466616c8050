#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// Counted at the malloc level, so that every library's allocations count: Bullet's, the standard
// library's and ours. The executable's definitions take the place of the C library's for the whole
// process, shared libraries included; the C library's own entry points do the work.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
// Atomic: a rasteriser's threads allocate too.
std::atomic<size_t> g_allocations{0};
thread_local size_t t_allocations = 0;

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
}
}  // namespace

namespace bench {
size_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
size_t HeapAllocationsOnThisThread() { return t_allocations; }
}  // namespace bench

extern "C" {
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
