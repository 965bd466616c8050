/*
 * Keeps call counts and a ring of recent calls in fixed arrays: Record writes both, Count scans
 * the counters and Recent reads the ring backwards.
 */
#include "platform/anim/name_log.h"

#include <algorithm>

namespace platform {

void NameLog::CopyName(char (&out)[kNameSize], std::string_view name) {
  size_t n = std::min(name.size(), kNameSize - 1);
  std::copy_n(name.data(), n, out);
  out[n] = '\0';
}

namespace {
// Stored names were cut to 31 characters, so a longer name must be cut alike before comparing or
// it would never match its counter.
std::string_view Cut(std::string_view name) { return name.substr(0, NameLog::kNameSize - 1); }
}  // namespace

void NameLog::Record(int32_t kind, std::string_view name, int32_t layer, float value) {
  Entry& e = ring_[total_ % kRingSize];
  e.kind = kind;
  CopyName(e.name, name);
  e.layer = layer;
  e.value = value;
  ++total_;
  for (size_t i = 0; i < counterCount_; ++i) {
    if (counters_[i].kind == kind && std::string_view(counters_[i].name) == Cut(name)) {
      ++counters_[i].count;
      return;
    }
  }
  if (counterCount_ == kMaxNames) {
    ++overflow_;
    return;
  }
  Counter& c = counters_[counterCount_++];
  c.kind = kind;
  CopyName(c.name, name);
  c.count = 1;
}

int NameLog::Count(int32_t kind, std::string_view name) const {
  for (size_t i = 0; i < counterCount_; ++i)
    if (counters_[i].kind == kind && std::string_view(counters_[i].name) == Cut(name))
      return counters_[i].count;
  return 0;
}

const NameLog::Entry* NameLog::Recent(size_t i) const {
  if (i >= total_ || i >= kRingSize) return nullptr;
  // After 18 calls, i = 0 gives slot 17 % 16 = 1, the last one written.
  return &ring_[(total_ - 1 - i) % kRingSize];
}

}  // namespace platform
