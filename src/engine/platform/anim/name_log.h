#pragma once
// A fixed-size record of named calls: a count per (kind, name) and the last few calls in a ring.
// Recording never allocates, so headless backends and components can keep it on every call.
// Names longer than kNameSize - 1 characters are cut; counting then uses the cut name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class NameLog {
 public:
  static constexpr size_t kNameSize = 32;
  static constexpr size_t kRingSize = 16;
  static constexpr size_t kMaxNames = 32;
  /// Copies a name into a fixed buffer, cut to fit.
  static void CopyName(char (&out)[kNameSize], std::string_view name);

  struct Entry {
    int32_t kind = 0;
    char name[kNameSize] = {};
    int32_t layer = -1;
    float value = 0;
    std::string_view nameView() const { return name; }
  };

  /// Records one call. Counts of names beyond kMaxNames distinct ones go to overflowCount().
  void Record(int32_t kind, std::string_view name, int32_t layer = -1, float value = 0);
  /// How many calls of this kind and name were recorded.
  int Count(int32_t kind, std::string_view name) const;
  /// Every call recorded since the last Clear.
  size_t total() const { return total_; }
  /// Calls whose name found no free counting slot.
  size_t overflowCount() const { return overflow_; }
  /// The i-th most recent call (0 = the last), or nullptr past what the ring holds.
  const Entry* Recent(size_t i) const;
  void Clear() { *this = NameLog(); }

 private:
  struct Counter {
    int32_t kind = 0;
    char name[kNameSize] = {};
    int count = 0;
  };
  std::array<Entry, kRingSize> ring_{};
  std::array<Counter, kMaxNames> counters_{};
  size_t counterCount_ = 0;
  size_t total_ = 0;
  size_t overflow_ = 0;
};

}  // namespace platform
