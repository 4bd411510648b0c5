/*
 * Turns a cell's attribute byte into one complete escape sequence, at a colour depth chosen
 * beforehand from the environment. sgrFor unpacks the byte, then writes either bare renditions or
 * a foreground and background pair in the form that the depth calls for. No state is kept between
 * calls.
 */
#include "platform/terminal/sgr.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/pc_palette.hpp"
#include "platform/terminal/palette_stand_ins.hpp"

namespace korveld::platform {

namespace {

// PC colour number (0 to 7) to the terminal's colour number: the PC counts
// blue as 1 and red as 4, the terminal the other way round.
constexpr std::array<int, 8> terminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Each brings its own leading semicolon, so that whichever of them apply can follow the opening 0.
constexpr const char* bold = ";1";
constexpr const char* blink = ";5";
constexpr const char* reverse = ";7";

std::size_t indexOf(Colour colour) { return static_cast<std::size_t>(colour); }

// The terminal's own intense colours are a range of their own.
std::string sixteenColours(Colour foreground, Colour background) {
  // Yellow on blue gives 93;44: yellow without intensity is brown, 6, which maps to 3, and blue,
  // 1, maps to 4.
  const int fore = (isIntense(foreground) ? 90 : 30) + terminalColour[indexOf(withoutIntensity(foreground))];
  // The table has eight entries, so the background must be one of colours 0 to 7.
  return std::to_string(fore) + ";" + std::to_string(40 + terminalColour[indexOf(background)]);
}

std::string rgb(std::string_view selector, Colour colour) {
  const Rgb& value = rgbOf(colour);
  return std::string(selector) + ";2;" + std::to_string(value.red) + ";" + std::to_string(value.green) + ";" +
         std::to_string(value.blue);
}

std::string standIn(std::string_view selector, Colour colour) {
  return std::string(selector) + ";5;" + std::to_string(standInOf(colour));
}

std::string colours(Colour foreground, Colour background, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::sixteen:
      return sixteenColours(foreground, background);
    case ColourDepth::palette256:
      return standIn("38", foreground) + ";" + standIn("48", background);
    // Only trueColour arrives here from sgrFor, which deals with none before it calls this.
    default:
      return rgb("38", foreground) + ";" + rgb("48", background);
  }
}

// Terminal descriptions name a terminal of 256 colours so: xterm-256color,
// screen-256color, tmux-256color, rxvt-unicode-256color.
bool names256Colours(const char* term) {
  return term != nullptr && std::string_view(term).find("256color") != std::string_view::npos;
}

std::string renditionsOnly(Attribute attribute) {
  std::string sgr = "\x1b[0";
  if (isIntense(attribute.foreground)) sgr += bold;
  if (attribute.blink) sgr += blink;
  if (attribute.background != Colour::black) sgr += reverse;
  return sgr + "m";
}

}  // namespace

ColourDepth colourDepthFor(const char* term, const char* colorterm, const char* noColor) {
  if (noColor != nullptr && *noColor != '\0') return ColourDepth::none;
  // A string_view must not be built from a null pointer, so an unset variable is replaced first.
  const std::string_view value = colorterm == nullptr ? "" : colorterm;
  if (value == "truecolor" || value == "24bit") return ColourDepth::trueColour;
  return names256Colours(term) ? ColourDepth::palette256 : ColourDepth::sixteen;
}

std::string sgrFor(std::uint8_t attribute, ColourDepth depth) {
  const Attribute parts = unpackAttribute(attribute);
  if (depth == ColourDepth::none) return renditionsOnly(parts);
  // The semicolon can stand here already, for colours follow with or without blink.
  std::string sgr = "\x1b[0;";
  if (parts.blink) sgr += "5;";
  sgr += colours(parts.foreground, parts.background, depth);
  sgr += "m";
  return sgr;
}

}  // namespace korveld::platform
