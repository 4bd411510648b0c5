// How a run ended. Every end unwinds to main as a ProgramEnd, so that main can
// give the terminal back before the process ends and tests can see each end.
#pragma once

namespace korveld {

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

}  // namespace korveld
