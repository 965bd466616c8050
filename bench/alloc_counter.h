#pragma once
// Counts heap allocations of the whole process at the malloc level (alloc_counter.cpp takes the place
// of malloc, calloc, realloc and the aligned forms).

#include <cstddef>

namespace bench {

size_t HeapAllocations();

}  // namespace bench
