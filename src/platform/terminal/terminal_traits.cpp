/*
 * Turns environment variables into the display's traits; the colour depth is worked out first
 * because the cursor style is chosen from it too.
 */
#include "platform/terminal/terminal_traits.hpp"

#include <cstdlib>

namespace korveld::platform {

namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// With both set, tmux wins; a variable set to an empty string counts as unset.
std::string_view multiplexerFor(const char* tmux, const char* sty) {
  if (isSet(tmux)) return "tmux";
  if (isSet(sty)) return "screen";
  return {};
}

TerminalTraits traitsFromEnvironment() {
  const char* term = std::getenv("TERM");
  const ColourDepth colours = colourDepthFor(term, std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
  return {colours, cursorStyleFor(term, colours), multiplexerFor(std::getenv("TMUX"), std::getenv("STY"))};
}

}  // namespace korveld::platform
