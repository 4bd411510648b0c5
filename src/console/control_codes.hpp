// The character codes that the console acts on rather than draws.
#pragma once

#include <cstdint>

namespace korveld::console::codes {

inline constexpr std::uint8_t ctrlC = 3;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;  // also the line end of printChar
inline constexpr std::uint8_t blank = 32;

}  // namespace korveld::console::codes
