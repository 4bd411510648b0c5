// The console's one input line: what the user typed at the last prompt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace korveld::console {

struct InputLine {
  static constexpr std::size_t capacity = 254;

  std::array<std::uint8_t, capacity> characters{};
  std::uint8_t length = 0;
  std::size_t scanPosition = 0;

  std::span<const std::uint8_t> typed() const { return {characters.data(), length}; }
};

}  // namespace korveld::console
