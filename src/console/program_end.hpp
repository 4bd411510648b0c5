// How a run ends. Every end unwinds as an exception to the life cycle, which
// finishes it there; so the screen, the line input and the designer end a run
// without knowing the life cycle, and main and the tests see each end as the
// ProgramEnd that runProgram returns.
#pragma once

#include <cstdint>

namespace korveld::console {

enum class EndKind {
  finished,            // endProgram: the quit screen, a Ctrl-C, the end of input
  runtimeError,        // a numbered report on the screen, then endProgram
  floatingPointError,  // a fatal arithmetic fault
  notEnoughMemory,     // start-up found too little working memory
};

struct ProgramEnd {
  EndKind kind;
  int exitStatus;
};

// Where a run-time error was raised: shown as two groups of four hex digits.
struct ErrorLocation {
  std::uint16_t segment;
  std::uint16_t offset;
};

// A run-time error on its way to its report.
struct RuntimeError {
  std::uint16_t number;
  ErrorLocation where;
};

// The orderly end: the life cycle gives the break notification back and
// shows the cursor where the last output left it.
[[noreturn]] inline void endProgram() { throw ProgramEnd{EndKind::finished, 0}; }

// The life cycle writes the report at the cursor and then ends as endProgram.
[[noreturn]] inline void runtimeError(std::uint16_t number, ErrorLocation where) { throw RuntimeError{number, where}; }

}  // namespace korveld::console
