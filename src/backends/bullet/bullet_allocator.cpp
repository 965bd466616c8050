#include "bullet/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace backends {
namespace {

// Blocks of 64 bytes to 4 KiB in powers of two; larger ones go straight to malloc and back.
constexpr int kClasses = 7;
constexpr size_t kSmallest = 64;
constexpr uint32_t kLarge = kClasses;

// Precedes every block; 16 bytes, so what follows keeps malloc's alignment.
struct alignas(16) Header {
  uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses> g_free{};

constexpr size_t ClassSize(uint32_t c) { return kSmallest << c; }

uint32_t ClassOf(size_t bytes) {
  uint32_t c = 0;
  while (c < kClasses && ClassSize(c) < bytes) ++c;
  return c;
}

void* Allocate(size_t size) {
  const size_t bytes = size + sizeof(Header);
  const uint32_t c = ClassOf(bytes);
  void* raw = nullptr;
  if (c < kClasses && g_free[c]) {
    raw = g_free[c];
    g_free[c] = g_free[c]->next;
  } else {
    raw = std::malloc(c < kClasses ? ClassSize(c) : bytes);
    if (!raw) throw std::bad_alloc();
  }
  Header* h = static_cast<Header*>(raw);
  h->sizeClass = c;
  return h + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  const uint32_t c = h->sizeClass;
  if (c == kLarge) return std::free(h);
  auto* block = reinterpret_cast<FreeBlock*>(h);
  block->next = g_free[c];
  g_free[c] = block;
}

}  // namespace

void InstallBulletAllocator() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Release);
    return true;
  }();
  (void)installed;
}

}  // namespace backends
