/*
 * Both phrases share one formatter that puts columns first, though TerminalSize holds rows first:
 * 25 rows and 79 columns read as "79x25".
 */
#include "platform/terminal/terminal_need.hpp"

#include "platform/display.hpp"

namespace korveld::platform {

namespace {

std::string dimensions(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

}  // namespace

std::string displayNeed() { return "needs " + dimensions(displayColumns, displayRows) + " or more"; }

std::string tooSmall(TerminalSize size) { return displayNeed() + "; this is " + dimensions(size.columns, size.rows); }

}  // namespace korveld::platform
