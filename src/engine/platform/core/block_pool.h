#pragma once
// Size-classed free lists for small blocks that come and go during play (routine frames), so that
// steady-state play does not touch the heap. Main thread only.

#include <cstddef>

namespace platform {

class BlockPool {
 public:
  static void* Allocate(size_t size);
  static void Free(void* block, size_t size);
  /// Blocks taken from the heap so far (for benchmarks).
  static size_t HeapBlocks();
};

}  // namespace platform
