#pragma once
// Counts heap allocations of the whole program (global operator new is replaced in alloc_counter.cpp).

#include <cstddef>

namespace bench {

size_t HeapAllocations();

}  // namespace bench
