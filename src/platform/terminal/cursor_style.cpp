#include "platform/terminal/cursor_style.hpp"

#include <array>
#include <cstddef>
#include <cstdio>

namespace korveld::platform {

namespace {

// TERM names that keep their cursor, each with the names that begin with it
// and a dash (linux-16color, eterm-color).
constexpr std::array<std::string_view, 2> cursorAsFound = {
    "linux",  // the Linux console: its cursor is set with CSI ? n c
    "eterm",  // Emacs's terminal, which knows neither sequence
};

bool keepsItsCursor(std::string_view term) {
  for (const std::string_view name : cursorAsFound) {
    if (term == name || (term.starts_with(name) && term.size() > name.size() && term[name.size()] == '-')) return true;
  }
  return false;
}

// By CursorStyle.
constexpr std::array<std::string_view, 3> givenBack = {"", "\x1b[0 q", "\x1b[0 q\x1b]112\x07"};

}  // namespace

CursorStyle cursorStyleFor(const char* term, ColourDepth depth) {
  if (term == nullptr || keepsItsCursor(term)) return CursorStyle::asFound;
  return depth == ColourDepth::none ? CursorStyle::shape : CursorStyle::shapeAndColour;
}

std::string cursorColour(const Rgb& colour) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "\x1b]12;rgb:%02x/%02x/%02x\x07", colour.red, colour.green, colour.blue);
  return text.data();
}

std::string_view cursorGiveBack(CursorStyle style) { return givenBack[static_cast<std::size_t>(style)]; }

}  // namespace korveld::platform
