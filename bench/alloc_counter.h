#pragma once
// Counts heap allocations of the whole process at the malloc level (alloc_counter.cpp takes the place
// of malloc, calloc, realloc and the aligned forms).

#include <cstddef>

namespace bench {

size_t HeapAllocations();
/// Those made on the calling thread only (a driver's worker threads left out).
size_t HeapAllocationsOnThisThread();

}  // namespace bench
