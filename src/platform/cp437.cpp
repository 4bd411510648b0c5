#include "platform/cp437.hpp"

namespace korveld::platform {

std::optional<std::uint8_t> cp437Code(char32_t character) {
  // Code 0 shares the blank's glyph; a typed blank is 32.
  for (std::size_t code = 1; code < cp437Glyphs.size(); ++code) {
    if (cp437Glyphs[code] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace korveld::platform
