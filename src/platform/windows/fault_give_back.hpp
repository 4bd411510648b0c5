// The console given back from a fault of the program itself (an access
// violation, abort()), after which the fault ends the process as it would
// have: the system's unhandled-exception filter and the runtime's SIGABRT
// handler. The program may be broken by then, so nothing of its state is
// used: the console as found is copied here, as plain data, when the
// console is taken, and the handlers only replay the give-back.
#pragma once

#include "platform/windows/console_settings.hpp"

namespace korveld::platform::faultGiveBack {

// Replaces what was prepared before; the handlers are installed at the
// first call.
void prepare(const FoundConsole& found);
// The console was given back in order: a fault after this gives nothing.
void withdraw();

}  // namespace korveld::platform::faultGiveBack
