#pragma once
// Member names of an enumeration whose values run 0..N-1, for content and the trace:
//   template <> struct EnumNames<GAME_STATE> { static constexpr std::array<std::string_view, 2> kNames{...};
//   };

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

template <typename E>
struct EnumNames;

/// The member's name; "" for a value outside the list.
template <typename E>
constexpr std::string_view EnumName(E e) {
  const auto& names = EnumNames<E>::kNames;
  const auto i = static_cast<size_t>(e);
  return i < names.size() ? names[i] : std::string_view();
}

}  // namespace platform
