// A limit on the processor time (ulimit -t, prlimit --cpu) ends a process by
// SIGKILL at its hard value, which nothing can catch, and by SIGXCPU, which
// the run answers with the give-back, only at a soft value below that. Set
// the usual way, both are the same and SIGKILL comes alone, leaving the
// terminal raw.
#pragma once

namespace korveld::platform {

// Where the hard limit is finite, SIGXCPU also comes a little before it,
// whatever the soft limit says, so that the run still ends in order.
void warnBeforeTheProcessorLimit();

}  // namespace korveld::platform
