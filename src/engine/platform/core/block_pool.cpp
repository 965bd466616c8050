/*
 * Rounds a request up to a size class and reuses a freed block of that class, going to the heap
 * when there is none or the size exceeds 2048 bytes.
 */
#include "platform/core/block_pool.h"

#include <cstdlib>
#include <new>

namespace platform {
namespace {

constexpr size_t kClasses[] = {128, 256, 512, 1024, 2048};
constexpr int kClassCount = sizeof(kClasses) / sizeof(kClasses[0]);

// The link lies in the freed block's own memory, so the lists need no extra storage.
struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_free[kClassCount] = {};
size_t g_heapBlocks = 0;

int ClassOf(size_t size) {
  for (int i = 0; i < kClassCount; ++i)
    if (size <= kClasses[i]) return i;
  return -1;
}

}  // namespace

void* BlockPool::Allocate(size_t size) {
  int c = ClassOf(size);
  if (c < 0) {
    ++g_heapBlocks;
    return ::operator new(size);
  }
  if (FreeBlock* b = g_free[c]) {
    g_free[c] = b->next;
    return b;
  }
  ++g_heapBlocks;
  // Takes the full class size: a block first used for 130 bytes may later serve 256.
  return ::operator new(kClasses[c]);
}

void BlockPool::Free(void* block, size_t size) {
  int c = ClassOf(size);
  if (c < 0) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_free[c];
  g_free[c] = b;
}

size_t BlockPool::HeapBlocks() { return g_heapBlocks; }

}  // namespace platform
