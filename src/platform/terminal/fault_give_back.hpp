// The terminal given back from the handler of a fault of the program itself
// (SIGSEGV, SIGABRT, ...), after which the fault ends the process as it
// would have. The program may be broken by then, so nothing of its state is
// used: what the terminal needs back is prepared whenever raw mode is
// entered, and the handler only sends it, with async-signal-safe calls.
#pragma once

#include <termios.h>

#include <optional>
#include <string_view>

namespace korveld::platform::fault_give_back {

struct TerminalModes {
  int descriptor;
  termios modes;
};

// The display's terminal, and standard input when that is another terminal,
// with their modes as found, and what gives back the cursor's shape and
// colour (a few bytes at most). Replaces what was prepared before.
void prepare(int display, const std::optional<termios>& displayModes, std::optional<TerminalModes> input,
             std::string_view cursorGiveBack);
// The terminal was given back in order: a fault after this sends nothing.
void withdraw();

// From a handler, at most once for what was prepared: the cursor shown in
// the terminal's own shape and colour, the rendition, the scrolling region
// and autowrap reset, the cursor on the start of the next line, for a second
// at most however slowly the terminal takes it; then the modes as found,
// without waiting for the output to go.
void giveBack();

}  // namespace korveld::platform::fault_give_back
