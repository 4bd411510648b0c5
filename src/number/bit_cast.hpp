// std::bit_cast for the standard libraries that lack it (emscripten's libc++
// among them): the compiler's own builtin, which std::bit_cast wraps anyway.
#pragma once

#include <type_traits>

namespace korveld::number {

template <typename To, typename From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To bitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

}  // namespace korveld::number
