#pragma once
// The JSON Lines trace of what happens. It observes and changes nothing; when off, callers skip building
// the event at all:   if (Trace::On()) Trace::Emit("jump", {{"racer", "player"}, {"from", 3}});
// Fields are written after frame, t and event, sorted by name.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/enum_names.h"
#include "platform/core/math.h"

namespace platform {

/// One field value: an integer, a number, a flag, a text, an enumeration member (by name) or a vector
/// [x, y, z].
class TraceValue {
 public:
  enum class Kind { kInt, kUnsigned, kNumber, kBool, kText, kVec3 };
  TraceValue(bool b) : kind_(Kind::kBool), int_(b) {}  // NOLINT: values are written inline
  template <typename I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  TraceValue(I i) : kind_(std::is_signed_v<I> ? Kind::kInt : Kind::kUnsigned), int_(static_cast<int64_t>(i)) {}  // NOLINT
  TraceValue(double d) : kind_(Kind::kNumber), number_(d) {}           // NOLINT: a float widens exactly
  TraceValue(const char* s) : kind_(Kind::kText), text_(s) {}          // NOLINT
  TraceValue(std::string_view s) : kind_(Kind::kText), text_(s) {}     // NOLINT
  TraceValue(const std::string& s) : kind_(Kind::kText), text_(s) {}  // NOLINT
  TraceValue(Vec3 v) : kind_(Kind::kVec3), vec_(v) {}  // NOLINT
  /// A member outside the names is written as its number.
  template <typename E>
    requires std::is_enum_v<E>
  TraceValue(E e) : TraceValue(static_cast<int>(e)) {  // NOLINT
    const auto& names = EnumNames<E>::kNames;
    if (static_cast<size_t>(e) < names.size()) *this = TraceValue(names[static_cast<size_t>(e)]);
  }

  Kind kind() const { return kind_; }
  int64_t integer() const { return int_; }
  double number() const { return number_; }
  std::string_view text() const { return text_; }
  Vec3 vec() const { return vec_; }

 private:
  Kind kind_;
  int64_t int_ = 0;
  double number_ = 0;
  std::string_view text_;
  Vec3 vec_;
};

struct TraceField {
  std::string_view name;
  TraceValue value;
};

class Trace {
 public:
  static bool On() { return sink_ != nullptr; }
  /// Starts writing to the stream (not owned); nullptr stops.
  static void Open(std::FILE* sink) { sink_ = sink; }
  /// Frame number and game time stamped on every line.
  static void SetClock(long long frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  /// Writes {"frame": N, "t": seconds, "event": name, ...fields}. Texts live until the call returns.
  static void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});

 private:
  static inline std::FILE* sink_ = nullptr;
  static inline long long frame_ = 0;
  static inline double time_ = 0;
};

}  // namespace platform
