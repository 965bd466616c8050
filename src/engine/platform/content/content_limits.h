#pragma once
// Bounds on what one content file may hold. Shipped content stays far below them; a file past one is
// refused at once, with the limit named, before it can cost seconds to load or overflow the stack.

#include <cstddef>

namespace platform {

struct ContentLimits {
  static constexpr size_t kMaxFileBytes = 4 << 20;
  /// Nesting of JSON arrays and objects.
  static constexpr size_t kMaxJsonDepth = 64;
  /// Any string or key, in bytes.
  static constexpr size_t kMaxStringBytes = 4096;
  /// Scene objects a file makes, the copies of the templates it instantiates included.
  static constexpr size_t kMaxObjects = 4096;
  static constexpr size_t kMaxComponentsPerObject = 64;
  /// Depth of an object tree, template copies included.
  static constexpr size_t kMaxObjectDepth = 32;
  /// Files that load one another through asset references, one inside the other.
  static constexpr size_t kMaxReferenceChain = 16;
};

}  // namespace platform
